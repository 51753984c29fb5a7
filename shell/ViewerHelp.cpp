#include "shell/ViewerHelp.h"

#include "help/HelpViewer.h"

namespace orv {

void ShowViewerHelp(Session& s) { ShowHelp(s.ui, s.helpFilePath, "001"); }

}  // namespace orv

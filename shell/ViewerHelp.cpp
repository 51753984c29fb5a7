/*
 * Opens the session's help at the viewer's context, "001".
 */
#include "shell/ViewerHelp.h"


namespace orv {

void ShowViewerHelp(Session& s) { s.Help("001"); }

}  // namespace orv

#pragma once
// F1 in the record viewer: the help on the viewer.
#include "shell/Session.h"

namespace orv {

void ShowViewerHelp(Session& s);

}  // namespace orv

#pragma once
// Alt-F4 Sort: rewrites USERS.BBS (and LASTREAD.BBS in the same order) in
// one of four orders, record 0 (the sysop's own) staying first, through the
// Sort menu, which stays until the sysop leaves it. Runs with the viewer's
// files closed.
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// The menu and its passes; the viewer keeps its record number.
CommandResult SortUsers(Session& s);

}  // namespace orv

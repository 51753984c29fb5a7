#pragma once
// F7 Pack: removes users from USERS.BBS (and LASTREAD.BBS in step) — the
// users marked as deleted, the users at or below a security level, or the
// users absent for a number of days — through the Pack menu, which stays
// until the sysop leaves it. Runs with the viewer's files closed.
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// After a removal pass the viewer shows record 0.
CommandResult PackUsers(Session& s);

}  // namespace orv

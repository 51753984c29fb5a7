#pragma once
// Key L of the viewer: every user of USERS.BBS with record number, name,
// city and security level, to pick one from.
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// A line for every record of the viewer's open USERS.BBS, each made from
// the record when it is shown (the list holds no line it does not show);
// the viewer shows the user picked next, or the first record after Esc.
CommandResult PickUserFromList(Session& s);

}  // namespace orv

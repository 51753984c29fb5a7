#pragma once
// Key L of the viewer: every user of USERS.BBS with record number, name,
// city and security level, to pick one from.
#include "session/Session.h"

namespace orv {

// A line for every record of the viewer's open USERS.BBS, each made from
// the record when it is shown (the list holds no line it does not show);
// returns the record number of the user picked, or -1 after Esc.
int PickUserFromList(Session& s);

}  // namespace orv

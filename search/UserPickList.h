#pragma once
// Key L of the viewer: every user of USERS.BBS with record number, name,
// city and security level, to pick one from.
#include "session/Session.h"

namespace orv {

// Reads the viewer's open USERS.BBS from record 0 to its end; returns the
// record number of the user picked, or -1 after Esc.
int PickUserFromList(Session& s);

}  // namespace orv

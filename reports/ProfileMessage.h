#pragma once

#include "session/Session.h"

namespace orv {

// Asks for a message board and posts the shown user's last profile dump (the
// file N.ORV, N the record number) to the user as a private message from the
// sysop.
void PostProfileMessage(Session& s);

}  // namespace orv

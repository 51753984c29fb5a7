#pragma once
#include <string>

#include "session/Session.h"

namespace orv {

// Asks for a message board and posts the user's last profile dump (the file
// recordNumber.ORV) to the user as a private message from the sysop.
void PostProfileMessage(Session& s, int recordNumber, const std::string& name);

}  // namespace orv

#pragma once
// F9: the user list with the columns the sysop chooses, to the screen, a
// report file or the printer.
#include "session/Session.h"

namespace orv {

void UserListReport(Session& s);

}  // namespace orv

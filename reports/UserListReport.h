#pragma once
// F9: the user list with the columns the sysop chooses, to the screen, a
// report file or the printer.
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

CommandResult UserListReport(Session& s);

}  // namespace orv

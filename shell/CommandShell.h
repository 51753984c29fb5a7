#pragma once
// Alt-J: the sysop's shell as a child program, and the viewer as it was
// afterwards.
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// Runs the user's shell in the board's directory with the terminal given
// back to it. A shell that cannot be started gets error box 38.
CommandResult CommandShell(Session& s);

}  // namespace orv

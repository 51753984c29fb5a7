#pragma once
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// F3: toggles the seven attribute bits of the current user with a pointer and
// the space bar and, after "Save changes", writes the user (and the last-read
// record). Bit 7 is carried through unchanged.
CommandResult EditAttributes(Session& s);

}  // namespace orv

#pragma once
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// F4: edits the four flag bytes of the current user in a form of "X" and "-"
// and, after "Save changes", writes the user (and the last-read record).
CommandResult EditFlags(Session& s);

}  // namespace orv

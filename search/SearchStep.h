#pragma once
// Shift-F5 and Ctrl-F5 of the viewer: the next or the previous user, from
// the one shown, who matches the last search of the run (any of Find user's
// searches), wrapping round at the ends of the file. When none does (or no
// search has been made), a beep and a line on row 24 say so. Reads
// USERS.BBS only.
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

CommandResult ShowNextMatch(Session& s);
CommandResult ShowPreviousMatch(Session& s);

}  // namespace orv

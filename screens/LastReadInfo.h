#pragma once
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// Alt-F2: the last-read table of the shown user: the 200 last-read message
// numbers, five to a line, seventeen lines at a time. Changes nothing. A
// board without the extended LASTREAD.BBS gets error box 11 instead.
CommandResult ShowLastReadInfo(Session& s);

}  // namespace orv

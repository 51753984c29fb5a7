#pragma once
// Start-up's part of replacing USERS.BBS and LASTREAD.BBS: before the board's
// files are opened, a replacement that a stop cut off after its marker is
// completed, or the temporary files of a pass that stopped before its marker
// are removed. Either is said in one line, in a message box over the main
// frame (the terminal is the program's by then, so the sysop reads it at
// once rather than on the screen left behind after the end).
#include "session/Session.h"

namespace orv {

void CompleteInterruptedReplacement(Session& s);

}  // namespace orv

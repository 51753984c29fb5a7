#pragma once
// What the report commands share around their pass over USERS.BBS: a handle
// of their own on the file, and the "Working..." notice shown while they read.
#include "data/RecordFile.h"
#include "session/Session.h"

namespace orv {

// Opens USERS.BBS for the command; a failure ends the program with the
// run-time error report.
RecordFile OpenUsersForReport(Session& s);

// Opens the "Working..." notice and shows it at once, so that it stands on the
// screen while a long pass runs. The caller closes it (ClosePaddedWindow).
void ShowWorkingNow(Session& s);

}  // namespace orv

#pragma once
// The report commands' own handle on USERS.BBS for their pass over it.
#include "data/RecordFile.h"
#include "session/Session.h"

namespace orv {

// Opens USERS.BBS for the command; a failure ends the program with the
// run-time error report.
RecordFile OpenUsersForReport(Session& s);

}  // namespace orv

#pragma once
#include <string>

#include "data/Settings.h"
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// F8: after a confirmation, appends a user with default values to USERS.BBS
// (and a copy of the last last-read record to LASTREAD.BBS) behind the
// records the files hold at that moment (BoardFiles::AppendUserRecords...),
// opens the record
// editor on it and then opens and checks the data files again. A file that
// already holds as many records as record numbers can address is left alone.
CommandResult AddUser(Session& s);

// Start-up, before the data files are opened: add user's marker
// (session/AdditionMarker) left by a stop during its appends. Where
// LASTREAD.BBS holds the marked record just past its marked size and
// USERS.BBS is as large as marked (a stop between the two appends; LASTREAD.BBS
// is appended first), the record is removed, so the board opens as it was
// before the user was added, and a message box says so; a failed cut ends
// the program with the run-time report. Anything else (the board's own
// half-done append, a user added whole) is left alone; the marker goes.
void CutBackStoppedAddition(Session& s);

// The password of a new user: the configured one, or eight random letters
// and digits in the casing the record editor stores.
std::string NewUserPassword(const Settings& settings);

}  // namespace orv

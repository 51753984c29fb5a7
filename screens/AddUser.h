#pragma once
#include <string>

#include "data/Settings.h"
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// F8: after a confirmation, appends a user with default values to USERS.BBS
// (and a copy of the last last-read record to LASTREAD.BBS) behind the
// records the files hold at that moment, opens the record
// editor on it and then opens and checks the data files again. A file that
// already holds as many records as record numbers can address is left alone.
CommandResult AddUser(Session& s);

// Start-up, before the data files are opened: with the extended last-read
// option, a LASTREAD.BBS one record longer than USERS.BBS whose last record
// is a copy of the one before it is what a stop between the two appends of
// an added user leaves (LASTREAD.BBS is appended first). The copy is removed,
// so the board opens as it was before the user was added, and a message box
// says so; a failed cut ends the program with the run-time report. Anything
// else is left for the start-up checks.
void CutBackStoppedAddition(Session& s);

// The password of a new user: the configured one, or eight random letters
// and digits in the casing the record editor stores.
std::string NewUserPassword(const Settings& settings);

}  // namespace orv

#pragma once
#include "shell/Session.h"

namespace orv {

// Writes the whole user record to USERS.BBS at recordNumber and, with the
// extended last-read option, the current last-read record at the same
// number. A failed write ends the program with error 3 (USERS.BBS) or 8
// (LASTREAD.BBS).
void WriteUserRecords(Session& s, int recordNumber, const UserRecord& record);

}  // namespace orv

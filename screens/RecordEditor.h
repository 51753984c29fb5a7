#pragma once
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// The record editor on the main screen: edits the thirteen fields of the
// record and, after "Save changes", writes it to USERS.BBS at recordNumber
// (and the current last-read record beside it).
void EditRecord(Session& s, int recordNumber, UserRecord& record);
// F2: the editor on the shown user.
CommandResult EditShownRecord(Session& s);

}  // namespace orv

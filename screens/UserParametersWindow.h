#pragma once
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// The Special User Parameters window: the phone fields, credit, pending
// credit, today's download, minutes used today and screen length of the
// record. After "Save changes" the record is written to USERS.BBS at
// recordNumber (and the current last-read record beside it).
void EditSpecialParameters(Session& s, int recordNumber, UserRecord& record);
// Alt-F3: the window on the shown user.
CommandResult EditShownUserParameters(Session& s);

}  // namespace orv

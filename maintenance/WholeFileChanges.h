#pragma once
// Alt-F7 Global setting of flags and Alt-F6 Insert UL & DL: the two commands
// that change one field of every user in USERS.BBS. Each runs with the
// viewer's files closed.
#include "session/Session.h"

namespace orv {

// Sets or clears one flag bit of the user: bank 0..3 is A..D, bit 0..7 is
// flag 1..8.
void SetFlagBit(UserRecord& user, int bank, int bit, bool set);

// The flag chooser, the confirmation and the pass.
void GlobalFlagSet(Session& s);
// The warning, the confirmation and the pass: the uploaded Kb into
// DataPhone, the downloaded Kb into HomePhone.
void InsertTransferTotals(Session& s);

}  // namespace orv

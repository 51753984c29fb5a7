#pragma once
// Alt-F7 Global setting of flags and Alt-F6 Insert UL & DL: the two commands
// that change one field of every user in USERS.BBS. Each runs with the
// viewer's files closed.
#include "replacement/InPlaceRewrite.h"
#include "replacement/PassProgress.h"
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

struct FlagChoice {
  int bank = 0, bit = 0;  // as UserRecord::SetFlagBit takes them: A..D, flag 1..8
  bool set = false;
};

// What each pass does to one user (orv-maint's dry runs compare with it).
void SetChosenFlag(UserRecord& user, const FlagChoice& choice);
void PutTransferTotals(UserRecord& user);

// The passes alone, with their progress shown through `progress`: each
// says what it rewrote; the Log function writes the ORV.LOG line of a pass
// that went through (one stopped by a replaced USERS.BBS logged itself).
RewriteOutcome SetFlagOfEveryUser(Session& s, PassProgress& progress, const FlagChoice& choice);
void LogFlagSet(Session& s, const FlagChoice& choice, int rewritten);
RewriteOutcome InsertTransferTotalsOfEveryUser(Session& s, PassProgress& progress);
void LogTransferTotals(Session& s, int rewritten);

// The flag chooser, the confirmation and the pass.
CommandResult GlobalFlagSet(Session& s);
// The warning, the confirmation and the pass: the uploaded Kb into
// DataPhone, the downloaded Kb into HomePhone.
CommandResult InsertTransferTotals(Session& s);

}  // namespace orv

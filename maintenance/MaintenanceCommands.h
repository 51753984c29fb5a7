#pragma once
// The viewer's whole-file commands, bound to their keys with the board's
// files lent (BoardFiles::Lend): each may have rewritten USERS.BBS, and the
// viewer opens the files again afterwards with every start-up check.
#include "session/Session.h"

namespace orv {

void PackCommand(Session& s);                  // F7; record 0 is current after a pass
void SortCommand(Session& s);                  // Alt-F4; the current number stays
void GlobalFlagSetCommand(Session& s);         // Alt-F7
void InsertTransferTotalsCommand(Session& s);  // Alt-F6

}  // namespace orv

#pragma once
// The viewer's whole-file commands, bound to their keys: each runs with the
// viewer's files closed and reopens them afterwards with every start-up
// check (OpenDataFiles), since each may have rewritten USERS.BBS.
#include "session/Session.h"

namespace orv {

void PackCommand(Session& s);                  // F7; record 0 is current after a pass
void SortCommand(Session& s);                  // Alt-F4; the current number stays
void GlobalFlagSetCommand(Session& s);         // Alt-F7
void InsertTransferTotalsCommand(Session& s);  // Alt-F6

}  // namespace orv

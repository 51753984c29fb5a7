/*
 * Hands the session to the pass behind each command; only the pack's result is used, moving the
 * viewer to record 0 when PackUsers returns true.
 */
#include "maintenance/MaintenanceCommands.h"

#include "maintenance/Pack.h"
#include "maintenance/Sort.h"
#include "maintenance/WholeFileChanges.h"

namespace orv {

void PackCommand(Session& s) {
  if (PackUsers(s)) s.viewer.currentRecordNumber = 0;
}

void SortCommand(Session& s) { SortUsers(s); }

void GlobalFlagSetCommand(Session& s) { GlobalFlagSet(s); }

void InsertTransferTotalsCommand(Session& s) { InsertTransferTotals(s); }

}  // namespace orv

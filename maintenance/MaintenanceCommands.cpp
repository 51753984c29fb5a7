#include "maintenance/MaintenanceCommands.h"

#include <algorithm>

#include "maintenance/Pack.h"
#include "maintenance/Sort.h"
#include "maintenance/WholeFileChanges.h"

namespace orv {

namespace {

// Another program may have shortened the file while the command ran.
void RunAndReopen(Session& s, const std::function<void()>& command) {
  RunWithFilesClosed(s, command);
  s.viewer.currentRecordNumber = std::min(s.viewer.currentRecordNumber, s.board.LastRecordNumber());
}

}  // namespace

void PackCommand(Session& s) {
  RunAndReopen(s, [&s] {
    if (PackUsers(s)) s.viewer.currentRecordNumber = 0;
  });
}

void SortCommand(Session& s) {
  RunAndReopen(s, [&s] { SortUsers(s); });
}

void GlobalFlagSetCommand(Session& s) {
  RunAndReopen(s, [&s] { GlobalFlagSet(s, s.board.LastRecordNumber()); });
}

void InsertTransferTotalsCommand(Session& s) {
  RunAndReopen(s, [&s] { InsertTransferTotals(s); });
}

}  // namespace orv

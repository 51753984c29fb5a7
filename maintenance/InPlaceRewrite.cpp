#include "maintenance/InPlaceRewrite.h"

#include "platform/FaultPoint.h"
#include "platform/StopSignals.h"
#include "session/AuditLog.h"
#include "tui/ProgressBar.h"

namespace orv {

int RewriteEveryUser(Session& s, const ProgressBarPlace& bar, const std::string& pass,
                     const std::function<void(UserRecord&)>& change) {
  RecordFile users = s.board.OpenUsersForRewrite();
  const int last = s.board.LastRecordNumber();
  UserRecord user;
  ProgressBar progress(s.ui, bar.row, bar.column, last, bar.width, bar.attr);
  const HeldStopSignals held;
  int record = 0;
  for (; record <= last && users.TryReadAt(record, user.bytes()); ++record) {
    progress.Show(record + 1);
    change(user);
    users.WriteAt(record, user.bytes());
    // The record is on the disk (written, not buffered): a stop here is at a
    // record boundary.
    FaultPoint("in-place-record-written");
    if (const int signal = held.Waiting()) {
      // No box may hold the stop: a line lost here is lost untold.
      LogAudit(s, pass + ": stopped by " + StopSignalName(signal) + " after " + std::to_string(record + 1) + " of " +
                      std::to_string(last + 1) + " records",
               LossTold::Not);
      break;  // the signal takes effect as the hold ends
    }
  }
  return record;
}

}  // namespace orv

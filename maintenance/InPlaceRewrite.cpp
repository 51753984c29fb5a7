#include "maintenance/InPlaceRewrite.h"

#include "tui/ProgressBar.h"

namespace orv {

int RewriteEveryUser(Session& s, const ProgressBarPlace& bar, const std::function<void(UserRecord&)>& change) {
  RecordFile users = s.board.OpenUsersForRewrite();
  const int last = s.board.LastRecordNumber();
  UserRecord user;
  ProgressBar progress(s.ui, bar.row, bar.column, last, bar.width, bar.attr);
  int record = 0;
  for (; record <= last && users.TryReadAt(record, user.bytes()); ++record) {
    progress.Show(record + 1);
    change(user);
    users.WriteAt(record, user.bytes());
  }
  return record;
}

}  // namespace orv

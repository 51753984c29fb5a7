#include "maintenance/InPlaceRewrite.h"

#include "tui/Dialogs.h"

namespace orv {

int RewriteEveryUser(Session& s, const ProgressBarPlace& bar, const std::function<void(UserRecord&)>& change) {
  RecordFile users = s.board.OpenUsersForRewrite();
  const int last = s.board.LastRecordNumber();
  UserRecord user;
  int record = 0;
  for (; record <= last && users.TryReadAt(record, user.bytes()); ++record) {
    DrawProgressBar(s.ui, bar.row, bar.column, record + 1, last, bar.width, bar.attr);
    change(user);
    users.WriteAt(record, user.bytes());
  }
  return record;
}

}  // namespace orv

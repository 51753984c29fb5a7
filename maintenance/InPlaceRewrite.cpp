#include "maintenance/InPlaceRewrite.h"

#include "data/RecordFile.h"
#include "tui/Dialogs.h"

namespace orv {

void RewriteEveryUser(Session& s, const ProgressBarPlace& bar, long total,
                      const std::function<void(UserRecord&)>& change) {
  RecordFile users = OpenUsersForPass(s, FileAccess::ReadWrite);
  const int count = users.Count();
  UserRecord user;
  for (int record = 0; record < count; ++record) {
    users.ReadAt(record, user.bytes());
    DrawProgressBar(s.ui, bar.row, bar.column, record + 1, total, bar.width, bar.attr);
    change(user);
    users.WriteAt(record, user.bytes());
  }
}

}  // namespace orv

#include "maintenance/InPlaceRewrite.h"

#include "data/RecordFile.h"
#include "tui/ProgressBar.h"

namespace orv {

void RewriteEveryUser(Session& s, const ProgressBarPlace& bar, long total,
                      const std::function<void(UserRecord&)>& change) {
  RecordFile users = OpenUsersForPass(s, FileAccess::ReadWrite);
  const int count = users.Count();
  UserRecord user;
  ProgressBar progress(s.ui, bar.row, bar.column, total, bar.width, bar.attr);
  for (int record = 0; record < count; ++record) {
    users.ReadAt(record, user.bytes());
    progress.Show(record + 1);
    change(user);
    users.WriteAt(record, user.bytes());
  }
}

}  // namespace orv

#include "reports/UserTotals.h"

#include <limits>

#include "data/UserScan.h"

namespace orv {

UserTotals CountUsers(RecordFile& usersFile) {
  UserTotals t;
  // Where each level stands in t.levels: levels are 16-bit, so a direct
  // index keeps the pass linear however many levels the board uses.
  constexpr int kNotMet = -1;
  std::vector<int> slotOfLevel(std::numeric_limits<std::uint16_t>::max() + 1, kNotMet);
  ForEachUser(usersFile, [&](int, const UserRecord& u) {
    if (u.Attrib() & attrib::kDeleted) return true;
    ++t.activeUsers;
    int& slot = slotOfLevel[u.SecLvl()];
    if (slot == kNotMet) {
      slot = static_cast<int>(t.levels.size());
      t.levels.push_back({u.SecLvl(), 0});
    }
    ++t.levels[static_cast<std::size_t>(slot)].users;
    t.uploads += u.Ups();
    t.downloads += u.Downs();
    t.uploadedKb += u.UpK();
    t.downloadedKb += u.DownK();
    t.connects += u.Times();
    t.messagesPosted += u.TimesPosted();
    if (u.Times() > 1) ++t.calledMoreThanOnce;
    return true;
  });
  return t;
}

}  // namespace orv

#include "reports/UserTotals.h"

#include <limits>

#include "data/RecordBlockReader.h"
#include "data/UserRecord.h"

namespace orv {

UserTotals CountUsers(RecordFile& usersFile) {
  UserTotals t;
  // Where each level stands in t.levels: levels are 16-bit, so a direct
  // index keeps the pass linear however many levels the board uses.
  constexpr int kNotMet = -1;
  std::vector<int> slotOfLevel(std::numeric_limits<std::uint16_t>::max() + 1, kNotMet);
  RecordBlockReader records(usersFile);
  UserRecord u;
  while (const std::optional<NumberedRecord> record = records.Next()) {
    u.Assign(record->bytes);
    if (u.Attrib() & attrib::kDeleted) continue;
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
  }
  return t;
}

}  // namespace orv

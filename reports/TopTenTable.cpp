/*
 * Ranks the users in one pass over the file, inserting each into a table of ten kept in falling
 * order, so the users need no sorting.
 */
#include "reports/TopTenTable.h"

#include <algorithm>

#include "data/RecordBlockReader.h"

namespace orv {

std::uint16_t TopTenValue(TopTenKind kind, const UserRecord& u) {
  switch (kind) {
    case TopTenKind::Callers: return u.Times();
    case TopTenKind::MessageWriters: return u.TimesPosted();
    case TopTenKind::Uploaders: return u.UpK();
    case TopTenKind::Downloaders: return u.DownK();
  }
  return 0;
}

TopTenTable SelectTopTen(RecordFile& usersFile, TopTenKind kind) {
  TopTenTable table;
  RecordBlockReader records(usersFile);
  UserRecord u;
  while (const std::optional<NumberedRecord> record = records.Next()) {
    if (record->number == 0) continue;
    u.Assign(record->bytes);
    const std::uint32_t v = TopTenValue(kind, u);
    // With 9, 5, 5 and then zeros, a new 5 lands on the first 0, behind its equals.
    const auto place = std::find_if(table.begin(), table.end(), [v](const TopTenPlace& p) { return p.value < v; });
    if (place != table.end()) {
      // Moves the lower places down by one and drops the tenth; for the tenth place itself the
      // range is empty.
      std::move_backward(place, table.end() - 1, table.end());
      *place = TopTenPlace{v, u.Name()};
    }
  }
  return table;
}

}  // namespace orv

/*
 * Scans a user file in blocks of 256 records, copying each record into one reused UserRecord
 * before the visitor sees it.
 */
#include "data/UserScan.h"

#include <algorithm>
#include <vector>

namespace orv {

namespace {
constexpr int kRecordsPerRead = 256;
}

int ForEachUser(RecordFile& usersFile, const std::function<bool(int, const UserRecord&)>& visit) {
  std::vector<std::uint8_t> block(static_cast<std::size_t>(kRecordsPerRead) * UserRecord::kSize);
  UserRecord user;
  for (int first = 0;;) {
    const int records = usersFile.ReadRecordsAt(first, block);
    for (int i = 0; i < records; ++i) {
      std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(i) * UserRecord::kSize, UserRecord::kSize,
                  user.bytes().begin());
      // The record that stops the scan counts as visited, so stopping at record 0 returns 1.
      if (!visit(first + i, user)) return first + i + 1;
    }
    first += records;
    // Only a short read ends the loop; after a full block the next read decides.
    if (records < kRecordsPerRead) return first;
  }
}

}  // namespace orv

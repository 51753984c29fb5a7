#include "data/UserScan.h"

#include <algorithm>
#include <vector>

namespace orv {

namespace {
constexpr int kRecordsPerRead = 256;
}

void ForEachUser(RecordFile& usersFile, const std::function<bool(int, const UserRecord&)>& visit) {
  const int count = usersFile.Count();
  std::vector<std::uint8_t> block(static_cast<std::size_t>(kRecordsPerRead) * UserRecord::kSize);
  UserRecord user;
  usersFile.Seek(0);
  for (int first = 0; first < count; first += kRecordsPerRead) {
    const int records = std::min(kRecordsPerRead, count - first);
    usersFile.Read(std::span(block).first(static_cast<std::size_t>(records) * UserRecord::kSize));
    for (int i = 0; i < records; ++i) {
      std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(i) * UserRecord::kSize, UserRecord::kSize,
                  user.bytes().begin());
      if (!visit(first + i, user)) return;
    }
  }
}

}  // namespace orv

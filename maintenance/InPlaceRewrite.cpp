#include "maintenance/InPlaceRewrite.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "data/RecordFile.h"
#include "tui/ProgressBar.h"

namespace orv {

namespace {

// About 64 KiB of USERS.BBS per read and per write.
constexpr int kRecordsPerBlock = 400;

std::span<std::uint8_t> RecordIn(std::vector<std::uint8_t>& block, int k) {
  return std::span<std::uint8_t>(block).subspan(static_cast<std::size_t>(k) * UserRecord::kSize, UserRecord::kSize);
}

}  // namespace

void RewriteEveryUser(Session& s, const ProgressBarPlace& bar, long total,
                      const std::function<void(UserRecord&)>& change) {
  RecordFile users = OpenUsersForPass(s, FileAccess::ReadWrite);
  const int count = users.Count();
  ProgressBar progress(s.ui, bar.row, bar.column, total, bar.width, bar.attr);
  std::vector<std::uint8_t> read, changed, now;
  UserRecord user;
  const auto changeInto = [&](std::span<const std::uint8_t> from, std::span<std::uint8_t> to) {
    std::copy(from.begin(), from.end(), user.bytes().begin());
    change(user);
    std::copy(user.bytes().begin(), user.bytes().end(), to.begin());
  };
  for (int first = 0; first < count; first += kRecordsPerBlock) {
    const int records = std::min(kRecordsPerBlock, count - first);
    const std::size_t bytes = static_cast<std::size_t>(records) * UserRecord::kSize;
    read.resize(bytes);
    changed.resize(bytes);
    now.resize(bytes);
    users.ReadAt(first, read);
    for (int k = 0; k < records; ++k) changeInto(RecordIn(read, k), RecordIn(changed, k));
    // Read again just before the write: a record the board wrote meanwhile
    // is changed as it now is, so that the block's write loses none of it.
    users.ReadAt(first, now);
    if (std::memcmp(now.data(), read.data(), bytes) != 0) {
      for (int k = 0; k < records; ++k) {
        if (!std::ranges::equal(RecordIn(now, k), RecordIn(read, k))) changeInto(RecordIn(now, k), RecordIn(changed, k));
      }
    }
    users.WriteAt(first, changed);
    progress.Show(first + records);
  }
}

}  // namespace orv

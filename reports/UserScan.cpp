/*
 * Next hands out users from a block in memory and reads another block only when the last one is
 * used up.
 */
#include "reports/UserScan.h"

#include <algorithm>

namespace orv {

namespace {
constexpr int kRecordsPerRead = 256;
}

// The end is counted once, so users appended during the scan are not visited.
UserScan::UserScan(RecordFile& file, int first) : file_(file), next_(first), end_(file.Count()) {}

bool UserScan::Next(UserRecord& user) {
  if (next_ >= end_) return false;
  // Holds on the first call too, with both 0. 600 records are read as 256, 256 and 88.
  if (blockAt_ == block_.size()) {
    const int records = std::min(kRecordsPerRead, end_ - next_);
    block_.resize(static_cast<std::size_t>(records) * UserRecord::kSize);
    file_.ReadAt(next_, block_);
    blockAt_ = 0;
  }
  std::copy_n(block_.begin() + static_cast<std::ptrdiff_t>(blockAt_), UserRecord::kSize, user.bytes().begin());
  blockAt_ += UserRecord::kSize;
  ++next_;
  return true;
}

}  // namespace orv

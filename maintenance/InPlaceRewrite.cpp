#include "maintenance/InPlaceRewrite.h"

#include <algorithm>
#include <vector>

#include "platform/FaultPoint.h"
#include "platform/StopSignals.h"
#include "session/AuditLog.h"

namespace orv {

namespace {

// About 64 KiB of USERS.BBS per read and per write.
constexpr int kRecordsPerBlock = 400;

std::span<std::uint8_t> RecordsIn(std::vector<std::uint8_t>& block, int first, int records) {
  return std::span<std::uint8_t>(block).subspan(static_cast<std::size_t>(first) * UserRecord::kSize,
                                               static_cast<std::size_t>(records) * UserRecord::kSize);
}

// Reads up to `records` records from `first` into block: all of them, or the
// whole records the file still holds when another program shortened it.
int ReadBlock(RecordFile& users, int first, int records, std::vector<std::uint8_t>& block) {
  block.resize(static_cast<std::size_t>(records) * UserRecord::kSize);
  records = users.ReadRecordsAt(first, block);
  block.resize(static_cast<std::size_t>(records) * UserRecord::kSize);
  return records;
}

}  // namespace

int RewriteEveryUser(Session& s, PassProgress& progress, const std::string& pass,
                     const std::function<void(UserRecord&)>& change) {
  RecordFile users = s.board.OpenUsersForRewrite();
  const int last = s.board.LastRecordNumber();
  progress.Start(last);
  std::vector<std::uint8_t> read, changed, now;
  UserRecord user;
  const auto changeInto = [&](std::span<const std::uint8_t> from, std::span<std::uint8_t> to) {
    std::copy(from.begin(), from.end(), user.bytes().begin());
    change(user);
    std::copy(user.bytes().begin(), user.bytes().end(), to.begin());
  };
  const HeldStopSignals held;
  int first = 0;
  while (first <= last) {
    const int asked = std::min(kRecordsPerBlock, last + 1 - first);
    const int records = ReadBlock(users, first, asked, read);
    if (records == 0) break;
    changed.resize(read.size());
    for (int k = 0; k < records; ++k) changeInto(RecordsIn(read, k, 1), RecordsIn(changed, k, 1));
    // Read again just before the write: a record the board wrote meanwhile
    // is changed as it now is, so that the block's write loses none of it.
    if (ReadBlock(users, first, records, now) != records) break;
    if (now != read) {
      for (int k = 0; k < records; ++k) {
        if (!std::ranges::equal(RecordsIn(now, k, 1), RecordsIn(read, k, 1))) {
          changeInto(RecordsIn(now, k, 1), RecordsIn(changed, k, 1));
        }
      }
    }
    users.WriteAt(first, changed);
    first += records;
    // The block is on the disk (written, not buffered): a stop here is at a
    // record boundary.
    FaultPoint("in-place-block-written");
    if (const int signal = held.Waiting()) {
      // No box may hold the stop: a line lost here is lost untold.
      LogAudit(s, pass + ": stopped by " + StopSignalName(signal) + " after " + std::to_string(first) + " of " +
                      std::to_string(last + 1) + " records",
               LossTold::Not);
      break;  // the signal takes effect as the hold ends
    }
    progress.Show(first);
    if (records < asked) break;  // the file ends here now
  }
  return first;
}

int RewriteEveryUser(Session& s, const ProgressBarPlace& bar, const std::string& pass,
                     const std::function<void(UserRecord&)>& change) {
  BarProgress progress(s.ui, bar);
  return RewriteEveryUser(s, progress, pass, change);
}

}  // namespace orv

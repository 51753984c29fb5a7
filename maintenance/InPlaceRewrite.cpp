#include "maintenance/InPlaceRewrite.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "data/RecordBlockReader.h"
#include "platform/FaultPoint.h"
#include "platform/StopSignals.h"
#include "session/AuditLog.h"

namespace orv {

namespace {

template <typename Byte>
std::span<Byte> RecordIn(std::span<Byte> block, int k) {
  return block.subspan(static_cast<std::size_t>(k) * UserRecord::kSize, UserRecord::kSize);
}

}  // namespace

int RewriteEveryUser(Session& s, PassProgress& progress, const std::string& pass,
                     const std::function<void(UserRecord&)>& change) {
  RecordFile users = s.board.OpenUsersForRewrite();
  const int last = s.board.LastRecordNumber();
  progress.Start(last);
  std::vector<std::uint8_t> changed, now;
  UserRecord user;
  const auto changeInto = [&](std::span<const std::uint8_t> from, std::span<std::uint8_t> to) {
    std::copy(from.begin(), from.end(), user.bytes().begin());
    change(user);
    std::copy(user.bytes().begin(), user.bytes().end(), to.begin());
  };
  const HeldStopSignals held;
  // The blocks as far as the file reaches: another program may shorten it.
  RecordBlockReader blocks(users, {.records = last + 1});
  int done = 0;
  while (const std::optional<RecordBlock> read = blocks.NextBlock()) {
    const int first = read->first, records = read->records;
    changed.resize(read->bytes.size());
    for (int k = 0; k < records; ++k) changeInto(RecordIn(read->bytes, k), RecordIn(std::span(changed), k));
    // Read again just before the write: a record the board wrote meanwhile
    // is changed as it now is, so that the block's write loses none of it.
    now.resize(read->bytes.size());
    if (users.ReadRecordsAt(first, now) != records) break;
    if (!std::ranges::equal(now, read->bytes)) {
      for (int k = 0; k < records; ++k) {
        const auto nowRecord = RecordIn(std::span<const std::uint8_t>(now), k);
        if (!std::ranges::equal(nowRecord, RecordIn(read->bytes, k))) {
          changeInto(nowRecord, RecordIn(std::span(changed), k));
        }
      }
    }
    users.WriteAt(first, changed);
    done = first + records;
    // The block is on the disk (written, not buffered): a stop here is at a
    // record boundary.
    FaultPoint("in-place-block-written");
    if (const int signal = held.Waiting()) {
      // No box may hold the stop: a line lost here is lost untold.
      LogAudit(s, pass + ": stopped by " + StopSignalName(signal) + " after " + std::to_string(done) + " of " +
                      std::to_string(last + 1) + " records",
               LossTold::Not);
      break;  // the signal takes effect as the hold ends
    }
    progress.Show(done);
  }
  return done;
}

}  // namespace orv

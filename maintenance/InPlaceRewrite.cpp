#include "maintenance/InPlaceRewrite.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "data/RecordBlockReader.h"
#include "platform/FaultPoint.h"
#include "platform/FileLease.h"
#include "platform/StopSignals.h"
#include "session/AuditLog.h"

namespace orv {

namespace {

template <typename Byte>
std::span<Byte> RecordIn(std::span<Byte> block, int k) {
  return block.subspan(static_cast<std::size_t>(k) * UserRecord::kSize, UserRecord::kSize);
}

// The name still leads to the file the pass writes.
bool StillNamed(const RecordFile& file, const FileIdentity& identity) {
  const std::optional<FileIdentity> named = IdentityOf(file.path());
  return named && *named == identity;
}

std::string Of(int done, int total) { return std::to_string(done) + " of " + std::to_string(total); }

}  // namespace

std::vector<std::string> ReplacedDuringRewriteLines(const Rewritten& rewritten) {
  if (rewritten.records == 0) {
    return {"Another program replaced USERS.BBS as the pass began.", "Nothing was changed: please run it again."};
  }
  return {"Another program replaced USERS.BBS during the pass: the first",
          Of(rewritten.records, rewritten.total) + " users were changed in the file it replaced,",
          "none in the new USERS.BBS. Please run the pass again."};
}

Rewritten RewriteEveryUser(Session& s, PassProgress& progress, const std::string& pass,
                           const std::function<void(UserRecord&)>& change) {
  RecordFile users = s.board.OpenUsersForRewrite();
  const FileIdentity identity = users.State().identity;
  const int last = s.board.LastRecordNumber();
  Rewritten result{.records = 0, .total = last + 1, .replaced = false};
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
    {
      // Read again just before the write: a record the board wrote meanwhile
      // is changed as it now is, so that the block's write loses none of it.
      // The lease (where it can be had) holds every other open off until
      // the block is written.
      const MomentLease moment(users.descriptor());
      FaultPoint("in-place-block-leased");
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
      if (!StillNamed(users, identity)) {
        result.replaced = true;
        break;
      }
      users.WriteAt(first, changed);
    }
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
  result.records = done;
  if (result.replaced) {
    LogAudit(s, pass + ": stopped after " + Of(done, last + 1) +
                    " records, written to the file another program then replaced by a new USERS.BBS,"
                    " which was not changed");
  }
  return result;
}

}  // namespace orv

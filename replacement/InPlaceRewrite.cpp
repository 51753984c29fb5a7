#include "replacement/InPlaceRewrite.h"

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

// The name still leads to the file the pass writes.
bool StillNamed(const RecordFile& file, const FileIdentity& identity) {
  const std::optional<FileIdentity> named = IdentityOf(file.path());
  return named && *named == identity;
}

std::string Of(long done, long total) { return std::to_string(done) + " of " + std::to_string(total); }

template <typename Byte>
std::span<Byte> RecordIn(std::span<Byte> block, int k) {
  return block.subspan(static_cast<std::size_t>(k) * UserRecord::kSize, UserRecord::kSize);
}

// The pass over every record, or over the listed users alone (then each
// record must still hold the name listed).
class InPlacePass {
 public:
  InPlacePass(const ListedUsers* listed, const std::function<void(UserRecord&)>& change)
      : listed_(listed), change_(change) {}

  RewriteOutcome Run(Session& s, PassProgress& progress, const std::string& pass) {
    RecordFile users = s.board.OpenUsersForRewrite();
    identity_ = users.State().identity;
    const int last = s.board.LastRecordNumber();
    const long total = listed_ ? static_cast<long>(listed_->size()) : last + 1L;
    result_.total = total;
    progress.Start(listed_ ? total : last);
    const HeldStopSignals held;
    // The blocks as far as the file reaches: another program may shorten it.
    RecordBlockReader blocks(users, {.records = last + 1});
    std::size_t next = 0;  // the first listed user not yet reached
    while (const std::optional<RecordBlock> read = blocks.NextBlock()) {
      std::size_t end = next;
      while (listed_ && end < listed_->size() && (*listed_)[end].record < read->first + read->records) ++end;
      const bool whole = RewriteBlock(users, *read, next, end);
      if (result_.replaced) break;
      next = end;
      if (!whole) break;
      const long done = listed_ ? static_cast<long>(next) : read->first + read->records;
      result_.reached = done;
      // The block is on the disk (written, not buffered): a stop here is at a
      // record boundary.
      FaultPoint("in-place-block-written");
      if (const int signal = held.Waiting()) {
        // No box may hold the stop: a line lost here is lost untold.
        LogAudit(s, pass + ": stopped by " + StopSignalName(signal) + " after " + std::to_string(done) + " of " +
                        std::to_string(total) + (listed_ ? " listed users" : " records"),
                 LossTold::Not);
        return std::move(result_);  // the signal takes effect as the hold ends
      }
      progress.Show(done);
    }
    if (result_.replaced) {
      LogAudit(s, pass + ": stopped after " + Of(result_.reached, total) + (listed_ ? " listed users" : " records") +
                      ", written to the file another program then replaced by a new USERS.BBS, which was not changed");
    }
    // Listed users past the end the file reached: gone meanwhile (or not
    // reached in a file replaced).
    if (listed_) {
      result_.leftAlone.insert(result_.leftAlone.end(), listed_->begin() + static_cast<long>(next), listed_->end());
    }
    return std::move(result_);
  }

 private:
  // Record k of the block changed from `from` into the block to write, and
  // marked to be written; not when it no longer holds the listed user's name.
  void ChangeRecord(int k, std::span<const std::uint8_t> from) {
    const auto at = static_cast<std::size_t>(k);
    std::copy(from.begin(), from.end(), user_.bytes().begin());
    marked_[at] = !listedAt_[at] || user_.NameView() == listedAt_[at]->name;
    if (!marked_[at]) return;
    change_(user_);
    std::ranges::copy(user_.bytes(), RecordIn(std::span(changed_), k).begin());
  }

  // Changes the block's records the pass wants (every one, or the listed
  // users next..end), reads it again and writes the changed records back,
  // one write for each run of them. False when the file ended under the
  // block: the pass ends there.
  bool RewriteBlock(RecordFile& users, const RecordBlock& read, std::size_t next, std::size_t end) {
    const int first = read.first, records = read.records;
    // The listed user of each record of the block, or none.
    listedAt_.assign(static_cast<std::size_t>(records), nullptr);
    for (std::size_t i = next; i < end; ++i) {
      listedAt_[static_cast<std::size_t>((*listed_)[i].record - first)] = &(*listed_)[i];
    }
    const auto wanted = [&](int k) { return !listed_ || listedAt_[static_cast<std::size_t>(k)] != nullptr; };
    changed_.resize(read.bytes.size());
    marked_.assign(static_cast<std::size_t>(records), false);
    for (int k = 0; k < records; ++k) {
      if (wanted(k)) ChangeRecord(k, RecordIn(read.bytes, k));
    }
    bool whole = true;
    if (std::ranges::find(marked_, true) != marked_.end()) {
      // Read again just before the write: a record the board wrote meanwhile
      // is changed as it now is, so that the write loses none of it. The
      // lease (where it can be had) holds every other open off until the
      // block is written.
      const MomentLease moment(users.descriptor());
      FaultPoint("in-place-block-leased");
      now_.resize(read.bytes.size());
      whole = users.ReadRecordsAt(first, now_) == records;
      if (!whole) marked_.assign(marked_.size(), false);
      for (int k = 0; whole && k < records; ++k) {
        const auto nowRecord = RecordIn(std::span<const std::uint8_t>(now_), k);
        if (wanted(k) && !std::ranges::equal(nowRecord, RecordIn(read.bytes, k))) ChangeRecord(k, nowRecord);
      }
      FaultPoint("in-place-block-read-again");
      if (!StillNamed(users, identity_)) {
        result_.replaced = true;
        return false;
      }
      WriteMarkedRuns(users, first);
    }
    for (std::size_t i = next; i < end; ++i) {
      if (!marked_[static_cast<std::size_t>((*listed_)[i].record - first)]) result_.leftAlone.push_back((*listed_)[i]);
    }
    return whole;
  }

  void WriteMarkedRuns(RecordFile& users, int first) {
    const int records = static_cast<int>(marked_.size());
    for (int k = 0; k < records;) {
      int run = k;
      while (run < records && marked_[static_cast<std::size_t>(run)]) ++run;
      if (run == k) {
        ++k;
        continue;
      }
      users.WriteAt(first + k, std::span<const std::uint8_t>(changed_).subspan(
                                   static_cast<std::size_t>(k) * UserRecord::kSize,
                                   static_cast<std::size_t>(run - k) * UserRecord::kSize));
      result_.rewritten += run - k;
      k = run;
    }
  }

  const ListedUsers* listed_;
  const std::function<void(UserRecord&)>& change_;
  RewriteOutcome result_;
  FileIdentity identity_;
  UserRecord user_;
  std::vector<std::uint8_t> changed_, now_;
  std::vector<bool> marked_;
  std::vector<const ListedUser*> listedAt_;
};

}  // namespace

std::vector<std::string> ReplacedDuringRewriteLines(const RewriteOutcome& outcome) {
  if (outcome.reached == 0) {
    return {"Another program replaced USERS.BBS as the pass began.", "Nothing was changed: please run it again."};
  }
  return {"Another program replaced USERS.BBS during the pass: the first",
          Of(outcome.reached, outcome.total) + " users were changed in the file it replaced,",
          "none in the new USERS.BBS. Please run the pass again."};
}

RewriteOutcome RewriteEveryUser(Session& s, PassProgress& progress, const std::string& pass,
                                const std::function<void(UserRecord&)>& change) {
  return InPlacePass(nullptr, change).Run(s, progress, pass);
}

RewriteOutcome RewriteListedUsers(Session& s, PassProgress& progress, const std::string& pass,
                                  const ListedUsers& users, const std::function<void(UserRecord&)>& change) {
  return InPlacePass(&users, change).Run(s, progress, pass);
}

}  // namespace orv

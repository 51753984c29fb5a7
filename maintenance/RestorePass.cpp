/*
 * Puts a kept generation back by copying its records into a new pair, which the shared pass
 * machinery then puts in place. RunRestorePass first rules out a generation this board cannot use,
 * then loads two: the chosen one, and generation 1, whose record says how the last pass left the
 * current pair. RestoreRun compares the current pair with that record before it copies anything;
 * lines returned from its Write are a refusal. BoardChangedSinceLastPass makes the same comparison
 * on its own, outside a pass.
 */
#include "maintenance/RestorePass.h"

#include <optional>

#include "data/CompanionRecords.h"
#include "data/RecordBlockReader.h"
#include "data/UserRecord.h"
#include "platform/DosName.h"
#include "replacement/PairPlace.h"

namespace orv {

namespace {

std::filesystem::path GenerationFile(const Session& s, const PairFile& file, int generation) {
  return FindDosName(GenerationDirectory(s), GenerationName(file.target, generation));
}

// Every record of the reading: the digests and names beside the others'.
void ReadAll(SourceFile& source, const std::function<void(std::span<const std::uint8_t>)>& take) {
  RecordBlockReader records = source.InFileOrder();
  for (int record = 0; record < source.Count(); ++record) take(records.NextOrRuntimeError().bytes);
}

// Every record of both readings (read whether or not there is a record to
// compare them with: a pass reads what it checks).
ChangedSinceLastPass ReadChangedSince(SourceFile& users, SourceFile* lastRead,
                                      const std::optional<GenerationRecord>& last) {
  PairDigests digests;
  std::vector<std::string> names;
  UserRecord user;
  // One reading feeds both the digests and the names, so a name's index is its record number, with
  // record 0 included.
  ReadAll(users, [&](std::span<const std::uint8_t> record) {
    digests.AddUser(record);
    user.Assign(record);
    names.push_back(user.Name());
  });
  std::vector<FileState> now{users.state()};
  if (lastRead) {
    ReadAll(*lastRead, [&](std::span<const std::uint8_t> record) { digests.AddLastRead(record); });
    now.push_back(lastRead->state());
  }
  // This empty result does not mean unchanged. A caller must look for the missing record itself,
  // as CheckCurrentPair does before it uses the result.
  if (!last) return {};
  return CompareWithLastPass(*last, now, digests.Values(), names);
}

class RestoreRun final : public PairPass {
 public:
  RestoreRun(Session& s, PairPassView& view, RestoreChoice choice, PassGeneration generation,
             std::optional<GenerationRecord> last)
      : PairPass(s, view), choice_(choice), generation_(std::move(generation)), last_(std::move(last)) {}

  const RestoreOutcome& outcome() const { return outcome_; }

 private:
  std::vector<std::string> Write() override {
    SourceFile& users = ReadUsers();
    SourceFile* lastRead = ReadLastRead();
    // Forced, the check still tells ORV.LOG what the restore undid.
    if (const std::vector<std::string> refused = CheckCurrentPair(users, lastRead);
        !refused.empty() && !choice_.force) {
      // Only an unforced restore ends here. With force the lines are dropped and the copying goes
      // on, even when no record tells what the last pass wrote.
      return refused;
    }
    UserFileReplacement& replacement = Replacement();
    SourceFile keptUsers(GenerationFile(session(), kUsersFile, choice_.generation), UserRecord::kSize);
    // Set before the checks below, so a refused restore can also report a count; it means records
    // put back only when done is true.
    outcome_.records = keptUsers.Count();
    // No user file the board or this program could open again.
    if (outcome_.records == 0) {
      return {"USERS.BK" + std::to_string(choice_.generation) + " holds no user.", "Nothing was changed."};
    }
    ReadAll(keptUsers, [&](std::span<const std::uint8_t> record) { replacement.AppendUser(record); });
    if (lastRead) {
      SourceFile keptLastRead(GenerationFile(session(), kLastReadFile, choice_.generation), LastReadRecord::kSize);
      // The two files belong together record by record, so 120 users beside 119 LASTREAD records
      // cannot be paired and the restore is refused.
      if (keptLastRead.Count() != outcome_.records) {
        return {"USERS.BK" + std::to_string(choice_.generation) + " and LASTREAD.BK" +
                    std::to_string(choice_.generation) + " do not hold the same number of records.",
                "Nothing was changed."};
      }
      ReadAll(keptLastRead, [&](std::span<const std::uint8_t> record) { replacement.AppendLastRead(record); });
    }
    return {};
  }

  // The refusal's lines when the board changed the pair since the last pass.
  std::vector<std::string> CheckCurrentPair(SourceFile& users, SourceFile* lastRead) {
    const ChangedSinceLastPass changed = ReadChangedSince(users, lastRead, last_);
    if (!last_) {
      return {"No record says what the last pass wrote, so a change the board made since cannot be told.",
              "Nothing was changed."};
    }
    // Stored before it is judged, so that the outcome carries the changes whether the pass is
    // refused or forced.
    outcome_.changedSince = changed;
    if (!changed.changed) return {};
    std::vector<std::string> lines = ChangedSinceLines(last_->pass + ", on " + last_->time, changed);
    lines.emplace_back("Restoring would undo those changes too, so nothing was changed.");
    return lines;
  }

  std::string LogLine() const override {
    // An unforced pass over a changed pair never gets as far as writing, so a change noted here
    // means that the restore was forced.
    return "Restore of generation " + std::to_string(choice_.generation) + " (before " + PassUndoneText(generation_) +
           "): " + std::to_string(outcome_.records) + " records put back" +
           (outcome_.changedSince.changed
                ? ", forced over " + std::to_string(outcome_.changedSince.users) + " users the board changed since"
                : "");
  }

  int RestoredGeneration() const override { return choice_.generation; }

  const RestoreChoice choice_;
  const PassGeneration generation_;
  // The record of generation 1 whichever generation is put back, because it describes the current
  // pair.
  const std::optional<GenerationRecord> last_;
  RestoreOutcome outcome_;
};

}  // namespace

std::filesystem::path GenerationDirectory(const Session& s) { return PairDirectory(s.board.Directory()); }

// The checks build on each other: the generation must be found before its completeness is asked,
// and be complete before its record is read.
std::vector<std::string> GenerationUnusableLines(const Session& s, int generation) {
  const std::string number = std::to_string(generation);
  const std::optional<PassGeneration> found = FindGeneration(GenerationDirectory(s), generation);
  if (!found) return {"No generation " + number + " of USERS.BBS is kept (USERS.BK" + number + ").", "Nothing was changed."};
  if (!found->Complete()) {
    return {"Generation " + number + " is incomplete (a file of it or its PASS.BK" + number + " is missing or damaged).",
            "Nothing was changed."};
  }
  // The record lists the files its pass wrote; a second entry means that LASTREAD.BBS was replaced
  // along with USERS.BBS.
  const bool keptLastRead = found->record->wrote.size() > 1;
  // A mismatch is refused in both directions: a LASTREAD.BBS the board does not use, and one it
  // uses but the generation lacks.
  if (keptLastRead != s.board.ExtendedLastRead()) {
    return {std::string("Generation ") + number + (keptLastRead ? " holds" : " does not hold") +
                " LASTREAD.BBS, which the board's configuration " + (keptLastRead ? "does not use." : "uses."),
            "Nothing was changed."};
  }
  return {};
}

std::string PassUndoneText(const PassGeneration& generation) {
  if (!generation.record) return {};
  return generation.record->pass + ", on " + generation.record->time;
}

std::vector<std::string> ChangedSinceLines(const std::string& pass, const ChangedSinceLastPass& changed) {
  std::string named;
  for (const std::string& user : changed.first) named += (named.empty() ? "" : ", ") + user;
  // The list may hold fewer names than users changed: with 5 changed and 3 named, the text ends in
  // ", ..." after the third.
  if (changed.users > static_cast<int>(changed.first.size())) named += ", ...";
  return {"The board changed USERS.BBS after the pass this undoes (" + pass + "):",
          std::to_string(changed.users) + (changed.users == 1 ? " user differs" : " users differ") +
              " from what the pass wrote: " + named + "."};
}

std::optional<ChangedSinceLastPass> BoardChangedSinceLastPass(const Session& s) {
  const std::optional<PassGeneration> last = FindGeneration(GenerationDirectory(s), 1);
  // None means that the question cannot be answered, which a caller must keep apart from a result
  // that says nothing changed.
  if (!last || !last->record) return std::nullopt;
  SourceFile users(s.board.File(kUsersFile.target), UserRecord::kSize);
  std::optional<SourceFile> lastRead;
  if (s.board.ExtendedLastRead()) lastRead.emplace(s.board.File(kLastReadFile.target), LastReadRecord::kSize);
  return ReadChangedSince(users, lastRead ? &*lastRead : nullptr, last->record);
}

RestoreOutcome RunRestorePass(Session& s, PairPassView& view, RestoreChoice choice) {
  if (const std::vector<std::string> unusable = GenerationUnusableLines(s, choice.generation); !unusable.empty()) {
    // The view is told that the pass is over before the notice, so a window it holds can close
    // first.
    view.Over();
    view.Notice(unusable);
    return {};
  }
  // When generation 1 is the one chosen, both lookups find the same generation.
  std::optional<PassGeneration> last = FindGeneration(GenerationDirectory(s), 1);
  std::optional<PassGeneration> generation = FindGeneration(GenerationDirectory(s), choice.generation);
  // The dereference relies on GenerationUnusableLines having found this generation above.
  RestoreRun run(s, view, choice, *generation, last ? last->record : std::nullopt);
  const bool done = run.Run();
  RestoreOutcome outcome = run.outcome();
  // Run alone knows whether the new files are in place, so done is added to the copied outcome
  // afterwards.
  outcome.done = done;
  return outcome;
}

}  // namespace orv

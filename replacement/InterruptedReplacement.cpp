#include "replacement/InterruptedReplacement.h"

#include <algorithm>

#include "replacement/MarkedReplacement.h"
#include "replacement/PairPlace.h"
#include "replacement/TemporaryLeftovers.h"
#include "platform/DirectoryLock.h"
#include "platform/DosName.h"
#include "platform/ProgramEnd.h"
#include "platform/ReplacementFile.h"
#include "data/ErrorCatalogue.h"
#include "tui/Dialogs.h"
#include "boardview/NumberedErrorBox.h"

namespace orv {

namespace {

// "A" or "A and B".
std::string Names(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : " and ") + names[i];
  return text;
}

[[noreturn]] void Fail(std::error_code ec, const std::string& place) {
  RaiseRuntimeError(RuntimeErrorFromErrno(ec.value()), place);
}

// A pair file's two names as they are in the board directory, and whether
// each is there.
struct PairState {
  const PairFile& file;
  std::filesystem::path target, temporary;
  bool hasTarget, hasTemporary;

  PairState(const std::filesystem::path& board, const PairFile& f)
      : file(f), target(FindDosName(board, f.target)), temporary(FindDosName(board, f.temporary)) {
    std::error_code ec;
    hasTarget = std::filesystem::exists(target, ec);
    hasTemporary = std::filesystem::exists(temporary, ec);
  }
};

// One step of settling a pair without a marker: the new file put in place
// of its target, or removed.
struct UnmarkedStep {
  const PairState* pair;
  bool putInPlace;
};

void PutInPlace(const PairState& pair, SettledReplacement& settled) {
  if (const std::error_code ec = RenameOver(pair.temporary, pair.target)) Fail(ec, std::string(pair.file.target) + " rename");
  settled.completed.emplace_back(pair.file.target);
}

void Remove(const PairState& pair, SettledReplacement& settled) {
  std::error_code ec;
  if (!std::filesystem::remove(pair.temporary, ec) && ec) Fail(ec, pair.temporary.filename().string() + " erase");
  settled.removed.push_back(pair.temporary.filename().string());
}

// Without a marker. The new files are written USERS.ORV first and renamed
// USERS.BBS first, so LASTREAD.ORV without USERS.ORV means USERS.BBS was
// already replaced.
std::vector<UnmarkedStep> UnmarkedSteps(const PairState& users, const PairState& lastRead) {
  if (users.hasTemporary && !users.hasTarget) {
    if (lastRead.hasTemporary) return {{&users, true}, {&lastRead, true}};
    return {{&users, true}};
  }
  if (!users.hasTemporary && lastRead.hasTemporary) return {{&lastRead, true}};
  if (users.hasTemporary && !(lastRead.hasTemporary && !lastRead.hasTarget)) {
    if (lastRead.hasTemporary) return {{&users, false}, {&lastRead, false}};
    return {{&users, false}};
  }
  // Beside a missing LASTREAD.BBS (removed by hand: no replacement leaves
  // that) the pass's pair stays as it is, for the sysop: LASTREAD.ORV alone
  // would be put in place at the next start, its records in the pass's order.
  return {};
}

void SettleUnmarked(const std::filesystem::path& board, SettledReplacement& settled) {
  const PairState users(board, kUsersFile), lastRead(board, kLastReadFile);
  for (const UnmarkedStep& step : UnmarkedSteps(users, lastRead)) {
    if (step.putInPlace) {
      PutInPlace(*step.pair, settled);
    } else {
      Remove(*step.pair, settled);
    }
  }
  if (!settled.completed.empty() || !settled.removed.empty()) {
    if (const std::error_code ec = SyncDirectory(board)) Fail(ec, "board directory flush");
  }
}

}  // namespace

// What a marked replacement leaves of files its marker does not name is
// judged as without a marker, at once: the next start would do the same.
SettledReplacement SettleInterruptedReplacementOrRuntimeError(const std::filesystem::path& board) {
  SettledReplacement settled;
  if (ReplacementMarked(board)) {
    settled.marked = true;
    const MarkedJudgement judgement = JudgeMarkedReplacement(board);
    switch (judgement.verdict) {
      case MarkedVerdict::Complete: settled.completed = CompleteMarkedReplacementOrRuntimeError(board); break;
      case MarkedVerdict::Void:
        settled.notCompleted = judgement.changed;
        settled.restored = VoidMarkedReplacementOrRuntimeError(board);
        break;
      case MarkedVerdict::OutOfStep: settled.outOfStep = judgement.holdings; return settled;
    }
  }
  SettleUnmarked(board, settled);
  return settled;
}

SettlingPlan PlanInterruptedReplacement(const std::filesystem::path& board) {
  SettlingPlan plan;
  const PairState users(board, kUsersFile), lastRead(board, kLastReadFile);
  if (ReplacementMarked(board)) {
    plan.marked = true;
    plan.judgement = JudgeMarkedReplacement(board);
    return plan;
  }
  for (const UnmarkedStep& step : UnmarkedSteps(users, lastRead)) {
    (step.putInPlace ? plan.completed : plan.removed).push_back(step.pair->temporary.filename().string());
  }
  for (const PairState* pair : {&users, &lastRead}) {
    const std::string name = pair->temporary.filename().string();
    if (pair->hasTemporary && std::ranges::find(plan.completed, name) == plan.completed.end() &&
        std::ranges::find(plan.removed, name) == plan.removed.end()) {
      plan.leftAlone.push_back(name);
    }
  }
  return plan;
}

void CompleteInterruptedReplacement(Session& s) {
  const std::filesystem::path board = PairDirectory(s.board.Directory());
  // The files of another Orvane's pass under way are no one's leftovers: they
  // are left to it. The lock is held while settling, so no pass begins meanwhile.
  DirectoryLock pass;
  if (pass.TryLock(board) == std::errc::operation_would_block) return;
  const SettledReplacement settled = SettleInterruptedReplacementOrRuntimeError(board);
  if (!settled.outOfStep.empty()) {
    std::vector<std::string> lines{"A stopped pack or sort and another program's writes",
                                   "left USERS.BBS and LASTREAD.BBS out of step:", ""};
    lines.insert(lines.end(), settled.outOfStep.begin(), settled.outOfStep.end());
    lines.insert(lines.end(), {"", "Every file is kept: put the pair right by hand,", "then remove USERS.RPL."});
    std::string reason;
    for (const std::string& line : settled.outOfStep) reason += (reason.empty() ? "" : "; ") + line;
    ShowNumberedFatalError(s.ui, s.config, ErrorNumber::FileSizesDiffer, lines,
                           "left by a stopped pack or sort: " + reason);
  }
  RemoveTemporaryLeftovers(board);
  if (board != s.board.Directory()) RemoveTemporaryLeftovers(s.board.Directory());
  if (!settled.completed.empty()) s.Say("Interrupted replacement of " + Names(settled.completed) + " completed");
  if (!settled.notCompleted.empty()) {
    s.Say("Stopped pass not completed: " + settled.notCompleted + " changed after it. Run it again.");
  }
  if (!settled.removed.empty()) s.Say("Removed " + Names(settled.removed) + " left by a stopped pack or sort");
}

}  // namespace orv

/*
 * Runs the program's pack, sort and global flag set with scripted keys, makes another program's
 * change to the board's files while or after the pass runs, and counts what became of the change.
 * Each of the three entry points reads the pristine pair once, measures how long a pass takes by
 * itself, then repeats single trials at named steps and at random moments within that length. Each
 * trial first puts the pristine files back, because the one before has altered them. Trials add to
 * a tally that is printed per pass, kind of change and way of timing. The entry points end by
 * restoring the board.
 */
#include "tools/bench/PassTrials.h"

#include <signal.h>
#include <string.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/UserRecord.h"
#include "platform/ScanCodes.h"
#include "replacement/InterruptedReplacement.h"
#include "replacement/TemporaryLeftovers.h"
#include "support/BoardChange.h"
#include "support/PausedRun.h"
#include "support/ScriptedConsole.h"
#include "support/TempDir.h"

namespace orv::bench {

namespace {

using Clock = std::chrono::steady_clock;
using test::BoardChange;
using test::ChangeKind;
using test::Outcome;
using test::PairBytes;
using test::PausedRun;

// Goes through uint8_t so that a character above 127 does not turn negative. Keys that type no
// character, such as Alt-F4, are written out with 0 as their character instead.
Key Char(char ch) { return Key{static_cast<std::uint8_t>(ch), scan::OfChar(ch)}; }
constexpr Key kEnter{13, scan::kEnter}, kEsc{27, scan::kEsc};
// The pause after the pass has let go of the files. Trial also takes this value on its own to mean
// "no step, use the delay", so the two uses have to stay the same string.
constexpr const char* kReleased = "leases-released";
// Only PassTrials goes through all of these; the other two entry points list their own three
// kinds, without ReadBoth.
constexpr ChangeKind kChanges[] = {ChangeKind::AppendBoth, ChangeKind::EditInPlace, ChangeKind::ReplaceByRename,
                                   ChangeKind::ReadBoth};
// These have to match the program's own names for its pause points. PassTrials lists kReleased
// behind each, so with a name that is never reached the first pause would be kReleased, and the
// change would come after the pass instead of inside it.
const char* const kSteps[] = {"users-orv-written",  "lastread-orv-written", "replacement-checked",
                              "replacement-marked", "users-bbs-replaced",   "lastread-bbs-replaced"};

// Two runs of keys with the screen saved between them: `keys` carries the pass to its end,
// `afterwards` leaves the program. A message has to be still on the screen when `keys` are used
// up, or the tallies cannot find it.
struct Pass {
  std::string what;
  std::vector<Key> keys, afterwards;
};

// The pass's keys; the screen after it goes to `screen`.
PausedRun::Script Script(const Pass& pass, const std::filesystem::path& screen) {
  // Holds the pass by reference, so the Pass must outlive the run that uses the script; the path
  // is copied.
  return [&pass, screen](ScriptedConsole& console) {
    for (const Key& k : pass.keys) console.Press(k);
    console.Then([screen](const Frame& f) {
      std::string text;
      for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) text += static_cast<char>(f.at(row, column).ch);
        text += '\n';
      }
      // If the run dies before this point the file is never made. Text then gives an empty string,
      // in which no message is found.
      std::ofstream(screen) << text;
    });
    for (const Key& k : pass.afterwards) console.Press(k);
  };
}

// Restores both files, whichever of them the pass or the change touched.
void PutBack(const std::filesystem::path& board, const PairBytes& pristine) {
  test::WriteBytes(board / "USERS.BBS", pristine.users);
  test::WriteBytes(board / "LASTREAD.BBS", pristine.lastRead);
}

std::string Text(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The figures of one kind of trial.
struct Tally {
  // Each trial lands in exactly one of lost, mixed, refused, gaveUp, done, notMade or kept, so
  // these add up to `trials`. `failed` is counted on top: a run that ended badly still has its
  // files judged.
  int trials = 0, refused = 0, gaveUp = 0, done = 0, lost = 0, mixed = 0, failed = 0, notMade = 0, kept = 0;
  std::vector<double> changeMs;  // how long each change took, its opens' waits for the pass included

  void Count(bool made, Outcome outcome, const std::string& screen, bool exitedWell) {
    ++trials;
    if (!exitedWell) ++failed;
    // Without a change there is nothing to look for in the files, so the outcome is not judged.
    if (!made) {
      ++notMade;
      return;
    }
    // The files come before the screen: a pass that says it refused but still lost the change
    // counts as lost. The message tells refused from gaveUp, as both can leave the old files with
    // the change in them. The row breaks in the saved screen mean the message is found only when
    // it stands on one row.
    if (outcome == Outcome::ChangeLost) ++lost;
    else if (outcome == Outcome::Mixed) ++mixed;
    else if (screen.find("is open in another program") != std::string::npos) ++refused;
    else if (outcome == Outcome::OldWithChange) ++gaveUp;
    else ++done;
  }
  void Print(const std::string& what) const {
    std::printf("%-52s %4d trials: %3d lost, %3d mixed, %3d refused, %3d gave up, %3d done%s%s%s\n", what.c_str(),
                trials, lost, mixed, refused, gaveUp, done,
                kept ? (", " + std::to_string(kept) + " kept out of step for the sysop").c_str() : "",
                failed ? (", " + std::to_string(failed) + " ended badly").c_str() : "",
                notMade ? (", " + std::to_string(notMade) + " changes that could not be made").c_str() : "");
    // Empty for stopped passes, where StoppedTrial times no change.
    if (changeMs.empty()) return;
    std::vector<double> sorted = changeMs;
    std::sort(sorted.begin(), sorted.end());
    // With an even number of values this is the upper of the middle two: of 4 values, index 2, the
    // third smallest.
    std::printf("%-52s the change took %.2f ms (median), %.2f ms (worst)\n", "", sorted[sorted.size() / 2],
                sorted.back());
  }
};

// One trial: the pass held at the steps listed (or not at all), the change
// made after `delay` or at the first pause; the pass then let go at every
// pause until it ends.
void Trial(const std::filesystem::path& board, const Pass& pass, const std::string& pauseAt,
           PausedRun::Environment environment, const BoardChange& change, Clock::duration delay,
           const PairBytes& old, const PairBytes& passed, Tally& tally) {
  // Declared before the run, so the directory is removed only after the run object is gone.
  const test::TempDir out;
  PutBack(board, old);
  PausedRun run(board, Script(pass, out / "screen"), pauseAt, environment);
  if (pauseAt != kReleased) {
    // The program ended without reaching the step. The trial is left out of the tally altogether,
    // so a total below the number of steps shows that some were not reached.
    if (run.WaitForPause().empty()) return;
  } else {
    std::this_thread::sleep_for(delay);
  }
  const auto changeStart = Clock::now();
  const bool made = change.Make(board);
  tally.changeMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - changeStart).count());
  // Lets the pass go on once the change is complete. Later pauses, kReleased among them, hold it
  // again, so each has to be released until an empty name says that no more will come.
  run.Resume();
  while (!run.WaitForPause().empty()) run.Resume();
  // The pair is read only after the program has ended, so that the files judged are the final
  // ones.
  const int status = run.Wait();
  tally.Count(made, test::Judge(test::ReadPair(board), old, passed, change), Text(out / "screen"),
              WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The user the change edits: the one in the middle of the pass's new file,
// whom the pass keeps.
std::vector<std::uint8_t> EditedUser(const PairBytes& passed) {
  // Dividing first rounds down to a whole record: 7 records give 7 / 2 = 3, the fourth record, at
  // 3 * kSize. The file must hold at least one record.
  const std::size_t at = passed.users.size() / UserRecord::kSize / 2 * UserRecord::kSize;
  return {passed.users.begin() + static_cast<long>(at), passed.users.begin() + static_cast<long>(at + UserRecord::kSize)};
}

// What a stop left and the pass's own leftovers gone: the board as before a trial.
void Clear(const std::filesystem::path& board, const PairBytes& pristine) {
  // PutBack alone is not enough after a stop: a marker or a half-made file left here would be
  // settled as part of the next trial. Removing a name that does not exist is no error.
  for (const char* name : {"USERS.RPL", "LASTREAD.ORV", "USERS.ORV"}) std::filesystem::remove(board / name);
  PutBack(board, pristine);
}

// One trial of a stopped pass: stopped at the step by the signal, or killed
// after `delay`; then the change; then start-up's settling.
void StoppedTrial(const std::filesystem::path& board, const Pass& pass, const char* step, int signal,
                  Clock::duration delay, const BoardChange& change, const PairBytes& old, const PairBytes& passed,
                  Tally& tally) {
  const test::TempDir out;
  Clear(board, old);
  {
    PausedRun::Environment environment;
    // With a step, the program is told through its environment to raise the signal itself at that
    // point, SIGKILL as "9" for instance. Without one, the kill comes from here after the delay.
    if (step != nullptr) {
      environment = {{"ORV_FAULT_AT", step}, {"ORV_FAULT_SIGNAL", std::to_string(signal)}};
    }
    PausedRun run(board, Script(pass, out / "screen"), "", environment);
    if (step == nullptr) {
      std::this_thread::sleep_for(delay);
      run.Signal(SIGKILL);
    }
    // The pass must be dead before the change is made, and the change made before the settling
    // below; that order is the case under trial.
    run.Wait();
  }
  const bool made = change.Make(board);
  const SettledReplacement settled = SettleInterruptedReplacementOrRuntimeError(board);
  RemoveTemporaryLeftovers(board);
  // Start-up left the pair for the sysop to decide, so there is no final state to judge. It counts
  // as a trial of its own sort.
  if (!settled.outOfStep.empty()) {
    ++tally.trials;
    ++tally.kept;
    return;
  }
  // The run was stopped on purpose, so its exit status and screen say nothing. Passing an empty
  // screen means no stopped trial counts as refused.
  tally.Count(made, test::Judge(test::ReadPair(board), old, passed, change), "", true);
}

// Static, so the references that Script keeps to these stay valid. The pack's three digits are
// typed one by one into the days field and make 180.
const Pass kPasses[] = {
    {"sort (security level, name)", {Key{0, scan::kAltF4}, Char('s')}, {kEsc, kEsc, kEsc}},
    {"pack (absent 180 days or more)",
     {Key{0, scan::kF7}, Char('t'), Char('1'), Char('8'), Char('0'), kEnter, kEnter},
     {kEnter, kEsc, kEsc}},
};

// The pass alone on the pristine board: its new pair, and how long it takes
// to let go of the files.
PairBytes PassAlone(const std::filesystem::path& board, const Pass& pass, const PairBytes& old,
                    Clock::duration& took) {
  PutBack(board, old);
  const test::TempDir out;
  const auto start = Clock::now();
  {
    // Pausing at kReleased lets the clock stop before the closing keys. The time still includes
    // the program's start, as the delays of the random trials do.
    PausedRun run(board, Script(pass, out / "screen"), kReleased);
    run.WaitForPause();
    took = Clock::now() - start;
    run.Resume();
    run.Wait();
  }
  PairBytes passed = test::ReadPair(board);
  std::printf("%s: %zu records before, %zu after, %.0f ms to the files in place\n", pass.what.c_str(),
              old.users.size() / UserRecord::kSize, passed.users.size() / UserRecord::kSize,
              std::chrono::duration<double, std::milli>(took).count());
  return passed;
}

// The board's change is in its USERS.BBS: the edited user's record holds
// the edit, or the new caller is there.
bool ChangeKept(const std::filesystem::path& board, const BoardChange& change) {
  // Looks at contents, not positions, so it works wherever the record ended up. Both texts have to
  // be the ones the change writes, and the pristine board must not hold them already, or the
  // counts mean nothing.
  const std::vector<std::uint8_t> users = test::ReadBytes(board / "USERS.BBS");
  UserRecord record;
  const std::size_t count = users.size() / UserRecord::kSize;
  for (std::size_t n = 0; n < count; ++n) {
    std::copy_n(users.begin() + static_cast<long>(n * UserRecord::kSize), UserRecord::kSize, record.bytes().begin());
    if (change.kind == ChangeKind::AppendBoth ? record.Name() == "Caller Who Logged On"
                                              : record.City() == "Changed Meanwhile") {
      return true;
    }
  }
  return false;
}

// `kept`, `lost` and `notMade` add up to `trials`. `stopped` overlaps them, since a pass that
// stopped may have kept the change or not.
struct InPlaceTally {
  int trials = 0, lost = 0, kept = 0, stopped = 0, notMade = 0;
  std::vector<double> changeMs;

  void Print(const std::string& what) const {
    std::printf("%-52s %4d trials: %3d lost, %3d kept, %3d passes stopped (USERS.BBS replaced)%s\n", what.c_str(),
                trials, lost, kept, stopped,
                notMade ? (", " + std::to_string(notMade) + " changes that could not be made").c_str() : "");
    if (changeMs.empty()) return;
    std::vector<double> sorted = changeMs;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%-52s the change took %.2f ms (median), %.2f ms (worst)\n", "", sorted[sorted.size() / 2],
                sorted.back());
  }
};

// An empty `pauseAt` means the change comes after `delay`. Otherwise it comes at the first time
// the step is reached, and later blocks that pause there are just let go. The screen serves only
// to count stopped passes; the files decide between kept and lost.
void InPlaceTrial(const std::filesystem::path& board, const Pass& pass, const std::string& pauseAt,
                  Clock::duration delay, const BoardChange& change, const PairBytes& old, InPlaceTally& tally) {
  const test::TempDir out;
  Clear(board, old);
  PausedRun run(board, Script(pass, out / "screen"), pauseAt);
  if (!pauseAt.empty()) {
    if (run.WaitForPause().empty()) return;
  } else {
    std::this_thread::sleep_for(delay);
  }
  const auto changeStart = Clock::now();
  const bool made = change.Make(board);
  tally.changeMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - changeStart).count());
  run.Resume();
  while (!run.WaitForPause().empty()) run.Resume();
  run.Wait();
  ++tally.trials;
  if (!made) {
    ++tally.notMade;
    return;
  }
  if (ChangeKept(board, change)) ++tally.kept;
  else ++tally.lost;
  if (Text(out / "screen").find("Another program replaced USERS.BBS") != std::string::npos) ++tally.stopped;
}

}  // namespace

void InPlaceTrials(const std::filesystem::path& board, int randomTrials) {
#ifndef ORV_FAULT_INJECTION
  std::printf("in-place trials: they need a build with fault injection (its pause points)\n");
  return;
#endif
  const PairBytes old = test::ReadPair(board);
  const Pass flagSet{"global flag set (A1 on)",
                     {Key{0, scan::kAltF7}, kEnter, kEnter, Key{0, scan::kRight}, kEnter, Char('y')},
                     {kEnter, kEsc}};
  // The pass alone, for its length.
  const test::TempDir alone;
  // This length runs to the program's end, so the random moments below need no margin beyond it,
  // unlike those of pack and sort, whose length stops at the release of the files.
  const auto start = Clock::now();
  {
    PausedRun run(board, Script(flagSet, alone / "screen"), "");
    run.Wait();
  }
  const Clock::duration took = Clock::now() - start;
  std::printf("%s: %.0f ms, the program's start and end included\n", flagSet.what.c_str(),
              std::chrono::duration<double, std::milli>(took).count());
  // A fixed seed repeats the same draws on each run, but the moments still scale with the length
  // just measured.
  std::mt19937 random(31);
  for (const ChangeKind kind : {ChangeKind::AppendBoth, ChangeKind::EditInPlace, ChangeKind::ReplaceByRename}) {
    // A user in the middle of the file, as it was before the pass.
    const BoardChange change{kind, EditedUser(old)};
    const std::string what = flagSet.what + ", " + test::ChangeName(kind);
    InPlaceTally atSteps;
    for (const char* step : {"in-place-block-leased", "in-place-block-written"}) {
      InPlaceTrial(board, flagSet, step, {}, change, old, atSteps);
    }
    atSteps.Print(what + ", at each step");
    InPlaceTally atRandom;
    std::uniform_int_distribution<long> moment(0, std::chrono::duration_cast<std::chrono::microseconds>(took).count());
    for (int i = 0; i < randomTrials; ++i) {
      InPlaceTrial(board, flagSet, "", std::chrono::microseconds(moment(random)), change, old, atRandom);
    }
    atRandom.Print(what + ", random moments");
  }
  Clear(board, old);
}

void StoppedPassTrials(const std::filesystem::path& board, int randomTrials) {
#ifndef ORV_FAULT_INJECTION
  std::printf("stopped-pass trials: they need a build with fault injection (its fault points)\n");
  return;
#endif
  const PairBytes old = test::ReadPair(board);
  // Leaves out the two steps of kSteps at which the .ORV files have only been written.
  const char* const steps[] = {"replacement-checked", "replacement-marked", "users-bbs-replaced",
                               "lastread-bbs-replaced"};
  std::mt19937 random(29);
  for (const Pass& pass : kPasses) {
    Clock::duration took{};
    const PairBytes passed = PassAlone(board, pass, old, took);
    for (const ChangeKind kind : {ChangeKind::AppendBoth, ChangeKind::EditInPlace, ChangeKind::ReplaceByRename}) {
      // The user is taken from the new file, because a pack may have dropped the one in the middle
      // of the old file.
      const BoardChange change{kind, EditedUser(passed)};
      const std::string what = pass.what + ", " + test::ChangeName(kind);
      for (const int signal : {SIGKILL, SIGTERM, SIGHUP}) {
        Tally atSteps;
        for (const char* step : steps) StoppedTrial(board, pass, step, signal, {}, change, old, passed, atSteps);
        // sigabbrev_np, a GNU extension, gives the name without its prefix: SIGKILL prints as
        // "KILL".
        atSteps.Print(what + ", " + sigabbrev_np(signal) + " at every step");
      }
      Tally atRandom;
      // Reaches a fifth past the measured length, so that some kills come when the files are
      // already in place, and slower runs are still covered to their end.
      std::uniform_int_distribution<long> moment(
          0, std::chrono::duration_cast<std::chrono::microseconds>(took).count() * 6 / 5);
      for (int i = 0; i < randomTrials; ++i) {
        StoppedTrial(board, pass, nullptr, SIGKILL, std::chrono::microseconds(moment(random)), change, old, passed,
                     atRandom);
      }
      atRandom.Print(what + ", KILL at random moments");
    }
  }
  Clear(board, old);
}

void PassTrials(const std::filesystem::path& board, int randomTrials) {
#ifndef ORV_FAULT_INJECTION
  std::printf("pass trials: they need a build with fault injection (its pause points)\n");
  return;
#endif
  const PairBytes old = test::ReadPair(board);
  std::mt19937 random(17);
  for (const Pass& pass : kPasses) {
    Clock::duration took{};
    const PairBytes passed = PassAlone(board, pass, old, took);
    for (const ChangeKind kind : kChanges) {
      const BoardChange change{kind, EditedUser(passed)};
      for (const bool exchange : {true, false}) {
        PausedRun::Environment environment;
        // Has the program do without the exchange, so that its other way of putting the files in
        // place meets the same changes.
        if (!exchange) environment.emplace_back("ORV_FAULT_SWITCH", "no-exchange");
        Tally atSteps;
        for (const char* step : kSteps) {
          // For the first step this gives "users-orv-written,leases-released": the change is made
          // at the former, and the latter is only resumed.
          Trial(board, pass, std::string(step) + "," + kReleased, environment, change, {}, old, passed, atSteps);
        }
        Tally atRandom;
        // A pass of 500 ms gives moments from 0 to 600 ms. Those past the release still meet a
        // running program, since it is held at kReleased until the change is made.
        std::uniform_int_distribution<long> moment(0, std::chrono::duration_cast<std::chrono::microseconds>(took).count() * 6 / 5);
        for (int i = 0; i < randomTrials; ++i) {
          Trial(board, pass, kReleased, environment, change, std::chrono::microseconds(moment(random)), old, passed,
                atRandom);
        }
        const std::string what = pass.what + ", " + test::ChangeName(kind) + (exchange ? "" : ", no exchange");
        atSteps.Print(what + ", every step");
        atRandom.Print(what + ", random moments");
      }
    }
  }
  PutBack(board, old);
}

}  // namespace orv::bench

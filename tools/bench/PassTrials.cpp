/*
 * Lets another program's change collide with a running pack or sort and counts how the two files
 * come out. Each pass first runs alone, which yields the files it should produce and the time it
 * needs. Trial then repeats it from the old files for each kind of change, with and without the
 * exchange, at the named steps and at random moments. The resulting pair is judged against the old
 * and the new files, and a Tally adds up the verdicts. The board's own bytes are held in memory
 * throughout and written back at the end.
 */
#include "tools/bench/PassTrials.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/UserRecord.h"
#include "platform/ScanCodes.h"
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

Key Char(char ch) { return Key{static_cast<std::uint8_t>(ch), scan::OfChar(ch)}; }
constexpr Key kEnter{13, scan::kEnter}, kEsc{27, scan::kEsc};
// Ends each pause list. Given alone, it also tells Trial to make the change after a delay instead
// of at a pause.
constexpr const char* kReleased = "leases-released";
constexpr ChangeKind kChanges[] = {ChangeKind::AppendBoth, ChangeKind::EditInPlace, ChangeKind::ReplaceByRename,
                                   ChangeKind::ReadBoth};
const char* const kSteps[] = {"users-orv-written",  "lastread-orv-written", "replacement-checked",
                              "replacement-marked", "users-bbs-replaced",   "lastread-bbs-replaced"};

// `keys` carry the pass through; the screen is taken when they are used up, and `afterwards` leave
// the program.
struct Pass {
  std::string what;
  std::vector<Key> keys, afterwards;
};

// The pass's keys; the screen after it goes to `screen`.
PausedRun::Script Script(const Pass& pass, const std::filesystem::path& screen) {
  // `pass` is held by reference and must outlive the run; the path is copied.
  return [&pass, screen](ScriptedConsole& console) {
    for (const Key& k : pass.keys) console.Press(k);
    // The program's end is read as a wait status, so it runs in a process of its own and its
    // screen comes back through a file. Rows and columns count from 1.
    console.Then([screen](const Frame& f) {
      std::string text;
      for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) text += static_cast<char>(f.at(row, column).ch);
        text += '\n';
      }
      std::ofstream(screen) << text;
    });
    for (const Key& k : pass.afterwards) console.Press(k);
  };
}

void PutBack(const std::filesystem::path& board, const PairBytes& pristine) {
  test::WriteBytes(board / "USERS.BBS", pristine.users);
  test::WriteBytes(board / "LASTREAD.BBS", pristine.lastRead);
}

// A file that was not written reads as empty text, in which no refusal is found.
std::string Text(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The figures of one kind of trial.
struct Tally {
  int trials = 0, refused = 0, gaveUp = 0, done = 0, lost = 0, mixed = 0, failed = 0, notMade = 0;

  // Each trial falls into exactly one of notMade, lost, mixed, refused, gaveUp and done; a bad
  // exit is counted on top of that.
  void Count(bool made, Outcome outcome, const std::string& screen, bool exitedWell) {
    ++trials;
    if (!exitedWell) ++failed;
    if (!made) {
      ++notMade;
      return;
    }
    // The state of the files comes before the screen: a lost change counts as lost even if the
    // program reported a refusal. The old files with the change in them are a refusal if the
    // screen says so, and otherwise a pass that gave up.
    if (outcome == Outcome::ChangeLost) ++lost;
    else if (outcome == Outcome::Mixed) ++mixed;
    else if (screen.find("is open in another program") != std::string::npos) ++refused;
    else if (outcome == Outcome::OldWithChange) ++gaveUp;
    else ++done;
  }
  void Print(const std::string& what) const {
    // The temporary strings live until the printf is over, so their c_str() pointers hold.
    std::printf("%-52s %4d trials: %3d lost, %3d mixed, %3d refused, %3d gave up, %3d done%s%s\n", what.c_str(),
                trials, lost, mixed, refused, gaveUp, done,
                failed ? (", " + std::to_string(failed) + " ended badly").c_str() : "",
                notMade ? (", " + std::to_string(notMade) + " changes that could not be made").c_str() : "");
  }
};

// One trial: the pass held at the steps listed (or not at all), the change
// made after `delay` or at the first pause; the pass then let go at every
// pause until it ends.
void Trial(const std::filesystem::path& board, const Pass& pass, const std::string& pauseAt,
           PausedRun::Environment environment, const BoardChange& change, Clock::duration delay,
           const PairBytes& old, const PairBytes& passed, Tally& tally) {
  const test::TempDir out;
  // Each trial starts from the old pair, whatever the one before it left behind.
  PutBack(board, old);
  PausedRun run(board, Script(pass, out / "screen"), pauseAt, environment);
  if (pauseAt != kReleased) {
    // An empty name means that the run ended without a pause; no change was made, so nothing is
    // counted.
    if (run.WaitForPause().empty()) return;
  } else {
    std::this_thread::sleep_for(delay);
  }
  const bool made = change.Make(board);
  run.Resume();
  while (!run.WaitForPause().empty()) run.Resume();
  const int status = run.Wait();
  // The files are read only after Wait, when the program can no longer write to them.
  tally.Count(made, test::Judge(test::ReadPair(board), old, passed, change), Text(out / "screen"),
              WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The user the change edits: the one in the middle of the pass's new file,
// whom the pass keeps.
std::vector<std::uint8_t> EditedUser(const PairBytes& passed) {
  // Dividing before multiplying lands on the start of a record: five records give 5 / 2 = 2, the
  // third one.
  const std::size_t at = passed.users.size() / UserRecord::kSize / 2 * UserRecord::kSize;
  return {passed.users.begin() + static_cast<long>(at), passed.users.begin() + static_cast<long>(at + UserRecord::kSize)};
}

}  // namespace

void PassTrials(const std::filesystem::path& board, int randomTrials) {
#ifndef ORV_FAULT_INJECTION
  // Returns before the board is read or written.
  std::printf("pass trials: they need a build with fault injection (its pause points)\n");
  return;
#endif
  // The one source for all later restores, so it is read before the first pass runs.
  const PairBytes old = test::ReadPair(board);
  const Pass passes[] = {
      {"sort (security level, name)", {Key{0, scan::kAltF4}, Char('s')}, {kEsc, kEsc, kEsc}},
      {"pack (absent 180 days or more)",
       {Key{0, scan::kF7}, Char('t'), Char('1'), Char('8'), Char('0'), kEnter, kEnter},
       {kEnter, kEsc, kEsc}},
  };
  // The fixed seed repeats the same random sequence each time; the moments still scale with the
  // measured duration.
  std::mt19937 random(17);
  for (const Pass& pass : passes) {
    // The pass alone: its new files and how long it takes to let go.
    PutBack(board, old);
    const test::TempDir out;
    const auto start = Clock::now();
    Clock::duration took{};
    {
      PausedRun run(board, Script(pass, out / "screen"), kReleased);
      run.WaitForPause();
      // Includes the program's start, as the delays of the random trials are also counted from
      // about there.
      took = Clock::now() - start;
      run.Resume();
      run.Wait();
    }
    // What the pass makes when nothing interferes; the trials are judged against it.
    const PairBytes passed = test::ReadPair(board);
    std::printf("%s: %zu records before, %zu after, %.0f ms to the files in place\n", pass.what.c_str(),
                old.users.size() / UserRecord::kSize, passed.users.size() / UserRecord::kSize,
                std::chrono::duration<double, std::milli>(took).count());
    for (const ChangeKind kind : kChanges) {
      const BoardChange change{kind, EditedUser(passed)};
      for (const bool exchange : {true, false}) {
        PausedRun::Environment environment;
        if (!exchange) environment.emplace_back("ORV_FAULT_SWITCH", "no-exchange");
        Tally atSteps;
        for (const char* step : kSteps) {
          // With kReleased in the list, a run that does not come to the step still pauses there,
          // and the change is then made at that point.
          Trial(board, pass, std::string(step) + "," + kReleased, environment, change, {}, old, passed, atSteps);
        }
        Tally atRandom;
        // Reaches a fifth past the measured time, so some changes come after the files are in
        // place: 50 ms gives moments from 0 to 60000 microseconds.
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
  // The last trial leaves its own result on the board.
  PutBack(board, old);
}

}  // namespace orv::bench

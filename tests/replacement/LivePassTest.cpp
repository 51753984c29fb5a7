// Another program changes or reads the board while a pack or a sort runs —
// a caller appended to both files, a user edited in place, USERS.BBS
// replaced by rename, both files read — at each step of the pass, held
// there: the change is never lost (the pass gives up and keeps the old
// files, or the change is in the new ones) and the board holds the old pair
// or the new pair, never a mix; a read gives up a pass whose files are not
// yet in place, so nothing read from the old files is written back into new
// ones. A program holding a file open at all, or a file the pass may not
// lease, refuses the pass; a second Orvane's start makes a pass under way
// give up; a stop at any step of putting the files in place or back is
// completed by the next start.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>

#include "maint/MaintRun.h"
#include "maintenance/MaintenanceBoard.h"
#include "support/BoardChange.h"
#include "support/PausedRun.h"
#include "support/StoppedRun.h"

namespace orv::test {
namespace {

const std::vector<BoardUser> kBoard = {{"Sysop Sam", 32000}, {"Level Five", 5}, {"Level Thirty", 30},
                                      {"Level Twenty", 20}, {"Level Ten", 10}};
constexpr int kEditedUser = 2;  // Level Thirty: kept by the pack, moved by the sort

struct Pass {
  const char* what;
  std::vector<Key> keys;
  std::vector<Key> afterwards;  // from the pass's last notice back out of the program
  std::vector<int> order;       // the board's users after the pass
};
const Pass kSort{"sort", {Ext(scan::kAltF4), Letter('s')}, {kEscKey, kEscKey, kEscKey}, {0, 2, 3, 4, 1}};
const Pass kPack{"pack",
                 {Ext(scan::kF7), Letter('p'), Letter('1'), Letter('0'), kEnterKey, kEnterKey},
                 {kEnterKey, kEscKey, kEscKey},
                 {0, 2, 3}};

constexpr const char* kGaveUp = "was changed by another program during the pass.";

PairBytes PairInOrder(const TestBoard& board, const std::vector<int>& order) {
  PairBytes pair;
  for (const int n : order) {
    const auto& u = board.users[static_cast<std::size_t>(n)].bytes();
    const auto& l = board.lastRead[static_cast<std::size_t>(n)].bytes();
    pair.users.insert(pair.users.end(), u.begin(), u.end());
    pair.lastRead.insert(pair.lastRead.end(), l.begin(), l.end());
  }
  return pair;
}

void WriteBoard(TestBoard& board) {
  board.bbs.SetExtendedLastRead(true);
  FillBoard(board, kBoard);
  board.Write();
}

// The pass's keys, the screen after it saved to `screen`, the keys out.
PausedRun::Script PassScript(const Pass& pass, const std::filesystem::path& screen) {
  return [&pass, screen](ScriptedConsole& console) {
    for (const Key& k : pass.keys) console.Press(k);
    console.Then([screen](const Frame& f) { std::ofstream(screen) << ScreenText(f); });
    for (const Key& k : pass.afterwards) console.Press(k);
  };
}

std::string TextOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LivePass, AChangeAtEveryStepSurvivesAndTheBoardIsOldOrNew) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  const char* const steps[] = {"users-orv-written", "lastread-orv-written", "replacement-checked",
                               "replacement-marked", "users-bbs-replaced", "lastread-bbs-replaced"};
  // From the first file in place on, the board's files are the new ones.
  const auto putInPlace = [](const std::string& step) { return step.find("-bbs-replaced") != std::string::npos; };
  for (const Pass* pass : {&kSort, &kPack}) {
    for (const bool exchange : {true, false}) {
      for (const char* step : steps) {
        for (const ChangeKind kind : {ChangeKind::AppendBoth, ChangeKind::EditInPlace, ChangeKind::ReplaceByRename,
                                      ChangeKind::ReadBoth}) {
          SCOPED_TRACE(std::string(pass->what) + (exchange ? "" : " without the exchange") + ", at " + step + ", " +
                       ChangeName(kind));
          TestBoard board;
          WriteBoard(board);
          const TempDir out;
          const BoardChange change{kind, std::vector<std::uint8_t>(board.users[kEditedUser].bytes().begin(),
                                                                   board.users[kEditedUser].bytes().end())};
          PausedRun::Environment environment;
          if (!exchange) environment.emplace_back("ORV_FAULT_SWITCH", "no-exchange");
          // Held once more when the pass lets go, until the change is whole:
          // the viewer then opens a board that is not half changed.
          PausedRun run(board.dir(), PassScript(*pass, out / "screen"), std::string(step) + ",leases-released",
                        environment);
          ASSERT_EQ(run.WaitForPause(), step);
          EXPECT_TRUE(change.Make(board.dir()));
          run.Resume();
          while (!run.WaitForPause().empty()) run.Resume();
          const int status = run.Wait();
          ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
          const Outcome outcome = Judge(ReadPair(board.dir()), PairInOrder(board, {0, 1, 2, 3, 4}),
                                        PairInOrder(board, pass->order), change);
          EXPECT_EQ(std::string(OutcomeName(outcome)),
                    OutcomeName(putInPlace(step) ? Outcome::NewWithChange : Outcome::OldWithChange));
          EXPECT_EQ(TextOf(out / "screen").find(kGaveUp) != std::string::npos, outcome == Outcome::OldWithChange);
          EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
        }
      }
    }
  }
}

TEST(LivePass, AFileOpenElsewhereRefusesThePassAndNamesIt) {
  for (const Pass* pass : {&kSort, &kPack}) {
    for (const char* file : {"USERS.BBS", "LASTREAD.BBS"}) {
      for (const int access : {O_WRONLY, O_RDONLY}) {
        SCOPED_TRACE(std::string(pass->what) + ", " + file + (access == O_RDONLY ? " read" : " written"));
        TestBoard board;
        WriteBoard(board);
        const int other = ::open(board.file(file).c_str(), access | O_CLOEXEC);
        ASSERT_GE(other, 0);
        ScriptedConsole console;
        for (const Key& k : pass->keys) console.Press(k);
        console.Then([&](const Frame& f) {
          EXPECT_NE(ScreenText(f).find(std::string(file) + " is open in another program: a change it made"),
                    std::string::npos) << ScreenText(f);
          EXPECT_NE(ScreenText(f).find("during the pass could be lost. Nothing was changed."), std::string::npos);
        });
        for (const Key& k : pass->afterwards) console.Press(k);
        const PairBytes before = ReadPair(board.dir());
        RunOn(board, console);
        ::close(other);
        EXPECT_EQ(ReadPair(board.dir()), before);
        EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
      }
    }
  }
}

TEST(LivePass, AFileOfAnotherUserRefusesThePass) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the session as another user";
  TestBoard board;
  WriteBoard(board);
  // Files the other user may read and write, but not lease: they are root's.
  std::filesystem::permissions(board.dir(), std::filesystem::perms::all);
  for (const auto& entry : std::filesystem::directory_iterator(board.dir())) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                   std::filesystem::perms::group_read | std::filesystem::perms::group_write |
                                                   std::filesystem::perms::others_read | std::filesystem::perms::others_write);
  }
  const TempDir out;
  std::filesystem::permissions(out.path(), std::filesystem::perms::all);
  const PairBytes before = ReadPair(board.dir());
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
    ScriptedConsole console;
    PassScript(kSort, out / "screen")(console);
    std::ostringstream errors;
    ::_exit(RunOrvane(console, Settings{}, board.dir(), board.dir(), errors));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string screen = TextOf(out / "screen");
  EXPECT_NE(screen.find("USERS.BBS belongs to another user, so Orvane cannot hold it"), std::string::npos) << screen;
  EXPECT_NE(screen.find("against other programs' writes during the pass. Nothing was changed."), std::string::npos);
  EXPECT_EQ(ReadPair(board.dir()), before);
}

// A second Orvane started beside the first one's sort, held after its
// marker: its start reads the files, so the sort gives up and leaves them
// as they were; its Alt-D is kept; its own sort is refused while the first
// still has the files open.
TEST(LivePass, ASecondOrvaneBesideAPassUnderWay) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  const struct {
    const char* what;
    std::function<void(ScriptedConsole&)> keys;
    bool toggled;
  } cases[] = {
      {"Alt-D", [](ScriptedConsole& c) { c.Press(Ext(scan::AltLetter('D'))).Press(kEscKey); }, true},
      {"a sort of its own",
       [](ScriptedConsole& c) {
         for (const Key& k : kSort.keys) c.Press(k);
         c.Then([](const Frame& f) {
           EXPECT_NE(ScreenText(f).find("USERS.BBS is open in another program"), std::string::npos) << ScreenText(f);
         });
         c.Press(kEnterKey).Press(kEscKey).Press(kEscKey);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    WriteBoard(board);
    const TempDir out;
    PausedRun first(board.dir(), PassScript(kSort, out / "screen"), "replacement-marked,leases-released");
    ASSERT_EQ(first.WaitForPause(), "replacement-marked");
    ScriptedConsole second;
    c.keys(second);
    RunToExit(board, second);
    first.Resume();
    while (!first.WaitForPause().empty()) first.Resume();
    const int status = first.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(TextOf(out / "screen").find(kGaveUp), std::string::npos);
    if (c.toggled) board.users[0].SetAttrib(board.users[0].Attrib() ^ attrib::kDeleted);
    EXPECT_TRUE(ReadPair(board.dir()) == PairInOrder(board, {0, 1, 2, 3, 4}));
    EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
  }
}

TEST(LivePass, LeasesSwitchedOffRefuseThePass) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  TestBoard board;
  WriteBoard(board);
  const TempDir out;
  const PairBytes before = ReadPair(board.dir());
  PausedRun run(board.dir(), PassScript(kPack, out / "screen"), "", {{"ORV_FAULT_SWITCH", "no-leases"}});
  const int status = run.Wait();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string screen = TextOf(out / "screen");
  EXPECT_NE(screen.find("The system cannot tell Orvane of other programs' writes to USERS.BBS"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("(file leases are off or not supported here). Nothing was changed."), std::string::npos);
  EXPECT_EQ(ReadPair(board.dir()), before);
}

// A write into the new USERS.BBS once it is swapped in, and then one into
// the old file under its temporary name: the swaps are undone, which takes
// the first write away with the new file, and the pass says both.
TEST(LivePass, AWriteIntoANewFileWhoseSwapIsUndoneIsNamedAsPossiblyLost) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  TestBoard board;
  WriteBoard(board);
  const TempDir out;
  const auto script = [&out](ScriptedConsole& console) {
    for (const Key& k : kSort.keys) console.Press(k);
    console.Then([&out](const Frame& f) { std::ofstream(out / "changed") << ScreenText(f); });
    console.Press(kEnterKey);
    console.Then([&out](const Frame& f) { std::ofstream(out / "lost") << ScreenText(f); });
    for (const Key& k : kSort.afterwards) console.Press(k);
  };
  const std::vector<std::uint8_t> edited(board.users[kEditedUser].bytes().begin(),
                                         board.users[kEditedUser].bytes().end());
  PausedRun run(board.dir(), script, "users-bbs-replaced,lastread-bbs-replaced");
  ASSERT_EQ(run.WaitForPause(), "users-bbs-replaced");
  // Its open breaks the new file's lease and waits until the pass lets go.
  const pid_t intoNew = ::fork();
  if (intoNew == 0) {
    const int fd = ::open(board.file("USERS.BBS").c_str(), O_WRONLY | O_CLOEXEC);
    ::_exit(fd >= 0 && ::pwrite(fd, edited.data(), edited.size(), 0) == static_cast<ssize_t>(edited.size()) ? 0 : 1);
  }
  ASSERT_EQ(run.WaitForPause(), "lastread-bbs-replaced");
  const BoardChange change{ChangeKind::EditInPlace, edited};
  {
    // The old USERS.BBS, handed back as USERS.ORV, written at the edited user.
    const int fd = ::open(board.file("USERS.ORV").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const off_t at = static_cast<off_t>(kEditedUser) * static_cast<off_t>(edited.size());
    EXPECT_EQ(::pwrite(fd, edited.data(), edited.size(), at), static_cast<ssize_t>(edited.size()));
    ::close(fd);
  }
  while (!run.WaitForPause().empty()) run.Resume();
  const int status = run.Wait();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  int childStatus = 0;
  ASSERT_EQ(::waitpid(intoNew, &childStatus, 0), intoNew);
  EXPECT_TRUE(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0);
  EXPECT_NE(TextOf(out / "changed").find("USERS.BBS " + std::string(kGaveUp)), std::string::npos)
      << TextOf(out / "changed");
  const std::string lost = TextOf(out / "lost");
  EXPECT_NE(lost.find("Another program wrote to USERS.BBS as it was replaced:"), std::string::npos) << lost;
  EXPECT_NE(lost.find("that write may be lost. Please check it."), std::string::npos);
  EXPECT_TRUE(ReadPair(board.dir()) == PairInOrder(board, {0, 1, 2, 3, 4}));
  EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
}

// A sort stopped after its marker, then a change of the board's, then a
// start: the replacement is completed only while the old files are as the
// pass read them; otherwise the stopped pass is void and the board keeps its
// files with the change, or, when the change went into a new file already
// swapped in as well, the start keeps all four files and ends with error 25.
// SIGTERM is held there: the sort completes, and the change goes into its files.
TEST(LivePass, AChangeAfterAStoppedSortIsNeverLostAtTheNextStart) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  enum class Start { Completes, NotCompleted, OutOfStep, Quiet };
  const ChangeKind append = ChangeKind::AppendBoth, edit = ChangeKind::EditInPlace,
                   rename = ChangeKind::ReplaceByRename;
  const struct {
    const char* step;
    int signal;
    ChangeKind kind;
    Start start;
  } stops[] = {
      {"replacement-marked", SIGKILL, append, Start::NotCompleted},
      {"replacement-marked", SIGKILL, edit, Start::NotCompleted},
      {"replacement-marked", SIGKILL, rename, Start::NotCompleted},
      // The change went into the new USERS.BBS and the old LASTREAD.BBS.
      {"users-bbs-replaced", SIGKILL, append, Start::OutOfStep},
      {"users-bbs-replaced", SIGKILL, edit, Start::OutOfStep},
      // A USERS.BBS made from the new one: it goes with the new LASTREAD.BBS.
      {"users-bbs-replaced", SIGKILL, rename, Start::Completes},
      {"lastread-bbs-replaced", SIGKILL, append, Start::Completes},
      {"lastread-bbs-replaced", SIGKILL, edit, Start::Completes},
      {"lastread-bbs-replaced", SIGKILL, rename, Start::Completes},
      {"replacement-marked", SIGTERM, append, Start::Quiet},
      {"replacement-marked", SIGTERM, rename, Start::Quiet},
      {"users-bbs-replaced", SIGHUP, append, Start::Quiet},
      {"users-bbs-replaced", SIGHUP, edit, Start::Quiet},
  };
  for (const auto& stop : stops) {
    const ChangeKind kind = stop.kind;
    SCOPED_TRACE(std::string(stop.step) + " " + ::strsignal(stop.signal) + ", " + ChangeName(kind));
    TestBoard board;
    WriteBoard(board);
    const BoardChange change{kind, std::vector<std::uint8_t>(board.users[kEditedUser].bytes().begin(),
                                                             board.users[kEditedUser].bytes().end())};
    ASSERT_TRUE(StoppedBy(RunStoppedAt(board, stop.step, kSort.keys, stop.signal), stop.signal));
    EXPECT_TRUE(change.Make(board.dir()));
    const PairBytes stopped = ReadPair(board.dir());
    const std::vector<std::string> leftovers = ReplacementLeftovers(board);
    // orv-maint check says what the start will do.
    const char* const checkSays[] = {"start-up completes the replacement it names",
                                     "start-up does not complete it: USERS.BBS changed after it",
                                     "the pair is out of step: start-up ends with error 25", ""};
    const MaintRun check = RunMaintOn(board, {"check"});
    EXPECT_NE(check.out.find(checkSays[static_cast<int>(stop.start)]), std::string::npos) << check.out;
    ScriptedConsole console;
    console.Then([&](const Frame& f) {
      const std::string screen = ScreenText(f);
      switch (stop.start) {
        case Start::Completes:
          EXPECT_NE(screen.find("Interrupted replacement of USERS.BBS and LASTREAD.BBS completed"), std::string::npos)
              << screen;
          break;
        case Start::NotCompleted:
          EXPECT_NE(screen.find("Stopped pass not completed: USERS.BBS changed after it. Run it again."),
                    std::string::npos) << screen;
          break;
        case Start::OutOfStep:
          EXPECT_NE(screen.find("left USERS.BBS and LASTREAD.BBS out of step:"), std::string::npos) << screen;
          EXPECT_NE(screen.find("USERS.BBS: the pass's new file, written to since"), std::string::npos) << screen;
          EXPECT_NE(screen.find("USERS.ORV: the board's old file"), std::string::npos) << screen;
          EXPECT_NE(screen.find("LASTREAD.ORV: the pass's new file"), std::string::npos) << screen;
          break;
        case Start::Quiet: EXPECT_EQ(ShownRecord(f), 0) << screen; break;
      }
    });
    if (stop.start != Start::Quiet) console.Press(kEnterKey);
    if (stop.start != Start::OutOfStep) console.Press(kEscKey);
    const RunResult result = RunOn(board, console);
    const PairBytes old = PairInOrder(board, {0, 1, 2, 3, 4}), sorted = PairInOrder(board, kSort.order);
    if (stop.start == Start::OutOfStep) {
      EXPECT_EQ(result.exitCode, 25) << result.errors;
      EXPECT_TRUE(ReadPair(board.dir()) == stopped) << "every file is kept";
      EXPECT_EQ(ReplacementLeftovers(board), leftovers);
      continue;
    }
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    const Outcome expected = stop.start == Start::NotCompleted ? Outcome::OldWithChange : Outcome::NewWithChange;
    EXPECT_EQ(std::string(OutcomeName(Judge(ReadPair(board.dir()), old, sorted, change))), OutcomeName(expected));
    EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
  }
}

// The pass gives up between its two swaps (the old USERS.BBS, handed back as
// USERS.ORV, is written) and is stopped as it begins to undo them: the next
// start puts the old USERS.BBS back beside the old LASTREAD.BBS, with the write.
TEST(LivePass, AStopAsTheFirstOfTwoSwapsIsUndoneBringsTheOldPairBack) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  TestBoard board;
  WriteBoard(board);
  const TempDir out;
  UserRecord written = board.users[kEditedUser];
  written.SetFlagBit(0, 0, true);
  {
    PausedRun run(board.dir(), PassScript(kSort, out / "screen"), "users-bbs-replaced",
                  {{"ORV_FAULT_AT", "replacement-cancelled"}});
    ASSERT_EQ(run.WaitForPause(), "users-bbs-replaced");
    // The open waits until the pass has gone, killed as it undoes the swap.
    const int fd = ::open(board.file("USERS.ORV").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const off_t at = static_cast<off_t>(kEditedUser) * static_cast<off_t>(UserRecord::kSize);
    EXPECT_EQ(::pwrite(fd, written.bytes().data(), UserRecord::kSize, at), static_cast<ssize_t>(UserRecord::kSize));
    ::close(fd);
    const int status = run.Wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  }
  ScriptedConsole console;
  console.Then([](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("Interrupted replacement of USERS.BBS and LASTREAD.BBS completed"), std::string::npos)
        << ScreenText(f);
  });
  console.Press(kEnterKey).Press(kEscKey);
  RunToExit(board, console);
  board.users[kEditedUser] = written;
  EXPECT_TRUE(ReadPair(board.dir()) == PairInOrder(board, {0, 1, 2, 3, 4}));
  EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
}

// A stop while the files are put in place, or put back after a change,
// leaves what the next start completes: the pair the marker names.
TEST(LivePass, AStopAtEveryStepOfTheSwapsIsCompletedAtStart) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  struct Case {
    const char* what;
    const char* pauseAt;  // where USERS.BBS is replaced by rename, unread; none: no change
    const char* stopAt;
    bool exchange;
    bool passed;  // the new pair after the start
  } cases[] = {
      {"USERS.BBS swapped in", nullptr, "users-bbs-replaced", true, true},
      {"both swapped in", nullptr, "lastread-bbs-replaced", true, true},
      {"renamed in without the exchange", nullptr, "users-bbs-replaced", false, true},
      {"the swaps to be undone", "replacement-marked", "replacement-cancelled", true, false},
      {"LASTREAD.BBS put back", "replacement-marked", "lastread-bbs-restored", true, false},
      {"both put back", "replacement-marked", "users-bbs-restored", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    WriteBoard(board);
    const TempDir out;
    const BoardChange change{ChangeKind::ReplaceByRename,
                             std::vector<std::uint8_t>(board.users[kEditedUser].bytes().begin(),
                                                       board.users[kEditedUser].bytes().end())};
    PausedRun::Environment environment{{"ORV_FAULT_AT", c.stopAt}};
    if (!c.exchange) environment.emplace_back("ORV_FAULT_SWITCH", "no-exchange");
    {
      PausedRun run(board.dir(), PassScript(kSort, out / "screen"), c.pauseAt ? c.pauseAt : "", environment);
      if (c.pauseAt) {
        ASSERT_EQ(run.WaitForPause(), c.pauseAt);
        // Made from the bytes the test knows: reading the file first would
        // break the lease, and the pass would give up before its swaps.
        WriteBytes(board.dir() / "USERS.NEW", change.AppliedTo(PairInOrder(board, {0, 1, 2, 3, 4})).users);
        std::filesystem::rename(board.dir() / "USERS.NEW", board.dir() / "USERS.BBS");
        run.Resume();
      }
      const int status = run.Wait();
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not stop at " << c.stopAt;
    }
    ScriptedConsole console;
    console.Then([](const Frame& f) {
      EXPECT_NE(ScreenText(f).find("Interrupted replacement of USERS.BBS and LASTREAD.BBS completed"),
                std::string::npos) << ScreenText(f);
    });
    console.Press(kEnterKey).Press(kEscKey);
    RunToExit(board, console);
    const PairBytes old = PairInOrder(board, {0, 1, 2, 3, 4}), sorted = PairInOrder(board, kSort.order);
    const PairBytes now = ReadPair(board.dir());
    if (c.pauseAt) {
      EXPECT_EQ(std::string(OutcomeName(Judge(now, old, sorted, change))), OutcomeName(Outcome::OldWithChange));
    } else {
      EXPECT_TRUE(now == (c.passed ? sorted : old));
    }
    EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace orv::test

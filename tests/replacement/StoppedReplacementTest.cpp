// What start-up makes of the files a replacement of USERS.BBS and
// LASTREAD.BBS left when it was cut off without a marker (by this program or
// by one that erases each file before renaming its new one), of a marker
// that names nothing it knows, and of the program's own hidden temporaries.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>

#include "maint/BoardCheck.h"
#include "maintenance/MaintenanceBoard.h"
#include "replacement/LeftoversLeftAlone.h"
#include "support/BoardChange.h"
#include "support/PausedRun.h"

namespace orv::test {
namespace {

const std::vector<BoardUser> kBoard = {{"Sysop Sam", 32000}, {"Level Five", 5}, {"Level Thirty", 30},
                                      {"Level Twenty", 20}};
const std::vector<int> kOld = {0, 1, 2, 3};
const std::vector<int> kNew = {0, 2, 3, 1};

// The pair's bytes for the users in this order.
std::vector<std::uint8_t> UsersIn(const TestBoard& board, const std::vector<int>& order) {
  std::vector<std::uint8_t> bytes;
  for (const int n : order) {
    const auto& u = board.users[static_cast<std::size_t>(n)].bytes();
    bytes.insert(bytes.end(), u.begin(), u.end());
  }
  return bytes;
}
std::vector<std::uint8_t> LastReadIn(const TestBoard& board, const std::vector<int>& order) {
  std::vector<std::uint8_t> bytes;
  for (const int n : order) {
    const auto& l = board.lastRead[static_cast<std::size_t>(n)].bytes();
    bytes.insert(bytes.end(), l.begin(), l.end());
  }
  return bytes;
}

// Each of the four files: gone, as it was before the pass, or as the pass made it.
enum class Holds { Nothing, Old, New };

struct Stop {
  const char* what;
  Holds users, lastRead, newUsers, newLastRead;
  bool extendedLastRead;
  const char* message;
  std::vector<std::string> leftAfter;  // the .ORV files still there
};

void Put(const TestBoard& board, const char* name, Holds holds, const std::vector<std::uint8_t>& oldBytes,
         const std::vector<std::uint8_t>& newBytes) {
  if (holds == Holds::Nothing) board.Remove(name);
  else board.WriteBytes(name, holds == Holds::Old ? oldBytes : newBytes);
}

TEST(StoppedReplacement, StartUpCompletesThePairOrRemovesWhatAPassLeftBehindBothFiles) {
  constexpr Holds N = Holds::Nothing, O = Holds::Old, W = Holds::New;
  const Stop stops[] = {
      {"both files erased, neither renamed", N, O, W, W, true,
       "Interrupted replacement of USERS.BBS and LASTREAD.BBS completed", {}},
      {"USERS.BBS erased, without LASTREAD.ORV", N, O, W, N, false,
       "Interrupted replacement of USERS.BBS completed", {}},
      {"USERS.BBS replaced, LASTREAD.BBS erased", W, N, N, W, true,
       "Interrupted replacement of LASTREAD.BBS completed", {}},
      {"USERS.BBS replaced, LASTREAD.BBS not yet erased", W, O, N, W, true,
       "Interrupted replacement of LASTREAD.BBS completed", {}},
      {"a pass that never reached its replacement", O, O, W, W, true,
       "Removed USERS.ORV and LASTREAD.ORV left by a stopped pack or sort", {}},
      {"a pass without LASTREAD.ORV", O, O, W, N, true, "Removed USERS.ORV left by a stopped pack or sort", {}},
      // A pair of new files beside a missing LASTREAD.BBS stays for the sysop.
      {"a pass beside a missing LASTREAD.BBS", O, N, W, W, false, nullptr, {"USERS.ORV", "LASTREAD.ORV"}},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.what);
    TestBoard board;
    board.bbs.SetExtendedLastRead(stop.extendedLastRead);
    FillBoard(board, kBoard);
    board.Write();
    const auto oldUsers = UsersIn(board, kOld), newUsers = UsersIn(board, kNew);
    const auto oldLastRead = LastReadIn(board, kOld), newLastRead = LastReadIn(board, kNew);
    Put(board, "USERS.BBS", stop.users, oldUsers, newUsers);
    Put(board, "LASTREAD.BBS", stop.lastRead, oldLastRead, newLastRead);
    Put(board, "USERS.ORV", stop.newUsers, oldUsers, newUsers);
    Put(board, "LASTREAD.ORV", stop.newLastRead, oldLastRead, newLastRead);
    const bool usersReplaced = stop.users != Holds::Old;

    ScriptedConsole console;
    if (stop.message != nullptr) {
      console.Then([&](const Frame& f) { EXPECT_NE(ScreenText(f).find(stop.message), std::string::npos) << ScreenText(f); });
      console.Press(kEnterKey);
    }
    console.Then([](const Frame& f) { EXPECT_EQ(ShownRecord(f), 0); });
    console.Press(kEscKey);
    RunToExit(board, console);
    EXPECT_EQ(board.Bytes("USERS.BBS"), usersReplaced ? newUsers : oldUsers);
    if (stop.extendedLastRead) {
      EXPECT_EQ(board.Bytes("LASTREAD.BBS"), usersReplaced ? newLastRead : oldLastRead);
    }
    std::vector<std::string> left;
    for (const char* name : {"USERS.ORV", "LASTREAD.ORV"}) {
      if (std::filesystem::exists(board.file(name))) left.emplace_back(name);
    }
    EXPECT_EQ(left, stop.leftAfter);
  }
}

TEST(StoppedReplacement, AMarkerThatNamesNoKnownFileCompletesEveryPairFile) {
  TestBoard board;
  FillBoard(board, kBoard);
  board.Write();
  // A marker emptied by a power cut.
  board.WriteBytes("USERS.RPL", {});
  board.WriteBytes("USERS.ORV", UsersIn(board, kNew));
  board.WriteBytes("LASTREAD.ORV", LastReadIn(board, kNew));
  ScriptedConsole console;
  console.Then([](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("Interrupted replacement of USERS.BBS and LASTREAD.BBS completed"), std::string::npos);
  });
  console.Press(kEnterKey).Press(kEscKey);
  RunToExit(board, console);
  ExpectFilesHold(board, kNew);
  EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
}

TEST(StoppedReplacement, StartUpRemovesTheProgramsOwnTemporariesAndNothingElse) {
  TestBoard board;
  FillBoard(board, kBoard);
  board.Write();
  const std::vector<std::string> leftovers = {".USERS.RPL.a1B2c3", ".3.ORV.Zx9Qw1", ".USERLIST.ORV.abc123",
                                              ".pwlist.orv.0AbCdE"};
  const std::vector<std::string> others = {".USERS.RPL.abc12", ".USERS.BBS.abc123", "USERS.RPL.abc123",
                                           ".NOTES.TXT.abc123", ".TOOLONGNAME.ORV.abc123", ".USERS.RPL.abc-12",
                                           ".USERS.RPL.abc123.bak"};
  for (const std::string& name : leftovers) board.WriteBytes(name, {'p', 'w'});
  for (const std::string& name : others) board.WriteBytes(name, {'k'});
  std::filesystem::create_directory(board.file(".7.ORV.aaaaaa"));
  // A link of that name is no file of the program's, nor is the file it leads to.
  board.WriteBytes("NOTES.TXT", {'n'});
  std::filesystem::create_symlink("NOTES.TXT", board.file(".USERS.RPL.L1nk00"));
  ScriptedConsole console;
  console.Then([](const Frame& f) { EXPECT_EQ(ShownRecord(f), 0); }).Press(kEscKey);
  RunToExit(board, console);
  for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(board.file(name))) << name;
  for (const std::string& name : others) EXPECT_TRUE(std::filesystem::exists(board.file(name))) << name;
  EXPECT_TRUE(std::filesystem::is_directory(board.file(".7.ORV.aaaaaa")));
  EXPECT_TRUE(std::filesystem::is_symlink(board.file(".USERS.RPL.L1nk00")));
  EXPECT_EQ(board.Bytes("NOTES.TXT"), std::vector<std::uint8_t>{'n'});
  ExpectFilesHold(board, kOld);
}

// A symbolic link of a leftover's name is none of the program's: start-up
// leaves it and what it leads to, and neither the read-only notice nor the
// board check names it.
TEST(StoppedReplacement, ALinkOfALeftoversNameIsLeftAndNamedByNone) {
  TestBoard board;
  FillBoard(board, kBoard);
  board.Write();
  board.WriteBytes("NOTES.TXT", {'k'});
  std::filesystem::create_symlink("NOTES.TXT", board.file(".USERS.RPL.a1B2c3"));
  EXPECT_EQ(orv::ReplacementLeftovers(board.dir()), std::vector<std::string>{});
  EXPECT_EQ(CheckBoard(board.dir(), board.dir()), std::vector<BoardProblem>{});
  ScriptedConsole console;
  console.Then([](const Frame& f) { EXPECT_EQ(ShownRecord(f), 0); }).Press(kEscKey);
  RunToExit(board, console);
  EXPECT_TRUE(std::filesystem::is_symlink(board.file(".USERS.RPL.a1B2c3")));
  EXPECT_EQ(board.Bytes("NOTES.TXT"), std::vector<std::uint8_t>{'k'});
  ExpectFilesHold(board, kOld);
}

// A pass that gives up (the board changed USERS.BBS meanwhile) and is
// stopped while it removes its new files: LASTREAD.ORV goes first, so that
// what is left is taken for a pass that never reached its replacement.
TEST(StoppedReplacement, APassThatGivesUpRemovesLastReadOrvFirst) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  TestBoard board;
  FillBoard(board, kBoard);
  board.Write();
  const BoardChange change{ChangeKind::EditInPlace, std::vector<std::uint8_t>(board.users[2].bytes().begin(),
                                                                              board.users[2].bytes().end())};
  const auto sortByLevel = [](ScriptedConsole& console) {
    console.Press(Ext(scan::kAltF4)).Press(Letter('s')).Press(kEnterKey).Press(kEscKey).Press(kEscKey);
  };
  PausedRun run(board.dir(), sortByLevel, "lastread-orv-written", {{"ORV_FAULT_AT", "lastread-orv-removed"}});
  ASSERT_EQ(run.WaitForPause(), "lastread-orv-written");
  ASSERT_TRUE(change.Make(board.dir()));
  run.Resume();
  while (!run.WaitForPause().empty()) run.Resume();
  const int status = run.Wait();
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{"USERS.ORV"});

  const PairBytes changed = change.AppliedTo({UsersIn(board, kOld), LastReadIn(board, kOld)});
  ScriptedConsole console;
  console.Then([](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("Removed USERS.ORV left by a stopped pack or sort"), std::string::npos)
        << ScreenText(f);
  });
  console.Press(kEnterKey).Press(kEscKey);
  RunToExit(board, console);
  EXPECT_EQ(ReadPair(board.dir()), changed);
  EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
}

}  // namespace
}  // namespace orv::test

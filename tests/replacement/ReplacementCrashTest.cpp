// A stop (SIGKILL) at every step of replacing USERS.BBS and LASTREAD.BBS,
// then a new start: the board holds the old pair or the new pair, every user
// once with its own last-read record, and start-up says what it did.
#include <gtest/gtest.h>

#include "maintenance/MaintenanceBoard.h"
#include "support/StoppedRun.h"

namespace orv::test {
namespace {

// The lowest level stands right after the sysop, so a sort moves every record but the first.
const std::vector<BoardUser> kBoard = {{"Sysop Sam", 32000}, {"Level Five", 5}, {"Level Thirty", 30},
                                      {"Level Twenty", 20}, {"Level Ten", 10}};
const std::vector<Key> kSortByLevel = {Ext(scan::kAltF4), Letter('s')};
// Old record numbers by falling level: 32000, 30, 20, 10, 5. Record 1, level 5, goes last.
const std::vector<int> kSorted = {0, 2, 3, 4, 1};
const std::vector<Key> kPackLevelTen = {Ext(scan::kF7), Letter('p'), Letter('1'), Letter('0'), kEnterKey, kEnterKey};
// Packing with level 10 drops records 1 (level 5) and 4 (level 10), so the level typed goes too;
// the others keep their order.
const std::vector<int> kPacked = {0, 2, 3};
const std::vector<int> kOld = {0, 1, 2, 3, 4};

constexpr const char* kCompletedPair = "Interrupted replacement of USERS.BBS and LASTREAD.BBS completed";
constexpr const char* kRemovedPair = "Removed USERS.ORV and LASTREAD.ORV left by a stopped pack or sort";

// The step "replacement-marked" divides the cases. A stop before it leaves the old files in force
// and start-up removes the new ones; from it on, start-up carries the replacement through to the
// new files.
TEST(ReplacementCrash, AStopAtEveryStepLeavesAPairThatStartUpCompletes) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  struct Case {
    const char* what;
    const char* step;
    // A reference, which is fine here because the key lists are constants that outlive the table.
    const std::vector<Key>& keys;
    // When false, the board has no LASTREAD.BBS and the expected message names USERS.BBS alone.
    bool extendedLastRead;
    std::vector<int> afterRestart;
    const char* message;
  } cases[] = {
      {"sort, USERS.ORV written", "users-orv-written", kSortByLevel, true, kOld, kRemovedPair},
      {"sort, LASTREAD.ORV written", "lastread-orv-written", kSortByLevel, true, kOld, kRemovedPair},
      {"sort, marked", "replacement-marked", kSortByLevel, true, kSorted, kCompletedPair},
      {"sort, USERS.BBS replaced", "users-bbs-replaced", kSortByLevel, true, kSorted, kCompletedPair},
      {"sort, LASTREAD.BBS replaced", "lastread-bbs-replaced", kSortByLevel, true, kSorted, kCompletedPair},
      {"pack, USERS.ORV written", "users-orv-written", kPackLevelTen, true, kOld, kRemovedPair},
      {"pack, USERS.BBS replaced", "users-bbs-replaced", kPackLevelTen, true, kPacked, kCompletedPair},
      {"sort without LASTREAD.BBS, USERS.ORV written", "users-orv-written", kSortByLevel, false, kOld,
       "Removed USERS.ORV left by a stopped pack or sort"},
      {"sort without LASTREAD.BBS, marked", "replacement-marked", kSortByLevel, false, kSorted,
       "Interrupted replacement of USERS.BBS completed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    board.bbs.SetExtendedLastRead(c.extendedLastRead);
    FillBoard(board, kBoard);
    board.Write();
    const int status = RunStoppedAt(board, c.step, c.keys);
    // An ASSERT leaves the whole test, so the cases after a failed one do not run.
    ASSERT_TRUE(StoppedBy(status)) << "the child did not stop at " << c.step;
    ScriptedConsole console;
    // The lambdas hold the case by reference and run during RunToExit, within the same turn of the
    // loop.
    console.Then([&](const Frame& f) { EXPECT_NE(ScreenText(f).find(c.message), std::string::npos) << ScreenText(f); });
    console.Press(kEnterKey);
    console.Then([&](const Frame& f) {
      // The last number is the user count less one: "of 4" after a sort, "of 2" after the pack.
      // With one digit there the text is exactly the 20 characters read from the screen.
      EXPECT_EQ(TextAt(f, 1, 3, 20), "[ User #    0 of " + std::to_string(c.afterRestart.size() - 1) + " ]");
    });
    console.Press(kEscKey);
    RunToExit(board, console);
    ExpectFilesHold(board, c.afterRestart);
    EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
  }
}

TEST(ReplacementCrash, AnOrdinaryStartSaysNothing) {
  TestBoard board;
  FillBoard(board, kBoard);
  board.Write();
  // A dump or a user list of the sysop's ends in .ORV as well and stays.
  WriteBytes(board.file("USERLIST.ORV"), std::vector<std::uint8_t>{'x'});
  ScriptedConsole console;
  // The first frame must already show record 0, with no Enter pressed before it: a start-up
  // message would stand in its place.
  console.Then([](const Frame& f) { EXPECT_EQ(ShownRecord(f), 0); }).Press(kEscKey);
  RunToExit(board, console);
  EXPECT_TRUE(std::filesystem::exists(board.file("USERLIST.ORV")));
  ExpectFilesHold(board, kOld);
}

}  // namespace
}  // namespace orv::test

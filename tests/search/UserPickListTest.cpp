/*
 * Opens the user list with L from a scripted console and checks the lines drawn, the moment they
 * are made and the record that Enter or Esc leads to. Each test writes its board, then queues keys
 * and checks, which RunToExitShowing plays in order; its result is the number of the record shown
 * at the end.
 */
#include <gtest/gtest.h>

#include "search/SearchScripts.h"
#include "support/RunProgram.h"
#include "tui/TextHelpers.h"

namespace orv::test {
namespace {

// The list window: rows 2..24, columns 3..78; lines from row 3, column 5.
constexpr int kFirstRow = 3, kLastRow = 23, kTextColumn = 5;

TEST(UserPickList, EveryUserWithAFiveDigitRecordPicked) {
  TestBoard board;
  board.bbs.SetExtendedLastRead(false);
  board.users.assign(10002, TestUser("Some User", 20));
  board.users[0] = TestUser("Sysop Sam", 32000);
  board.users[10001] = TestUser("Last Of Ten Thousand And Two Users", 65535);  // 34 characters
  board.Write();
  const BoardFilesUnchanged files(board);
  ScriptedConsole console;
  console.Press(Letter('L'));
  console.Then([](const Frame& f) {
    EXPECT_NE(RowText(f, 2).find("\xB4  List of 10002 users  \xC3"), std::string::npos);
    EXPECT_NE(RowText(f, 24).find("\xB4 Press \x11\xC4\xD9 to pick a user or ESC to exit \xC3"), std::string::npos);
    // Number, name, city, level, last call, times called.
    EXPECT_EQ(TextAt(f, kFirstRow, kTextColumn, 72),
              "    0  Sysop Sam                 Bergen, Norway     32000 12-19-26     0");
    EXPECT_EQ(f.at(2, 3).ch, 0xDA);  // single frame
  });
  console.Press(Ext(scan::kEnd));
  console.Then([](const Frame& f) {
    // The name is cut to 25 columns: the 24 characters up to "And" and a blank, followed by the
    // separating blank. Reading 73 columns instead of 72 also covers the blank left of the frame.
    EXPECT_EQ(TextAt(f, kLastRow, kTextColumn, 73),
              "10001  Last Of Ten Thousand And  Bergen, Norway     65535 12-19-26     0 ");
    EXPECT_EQ(TextAt(f, kLastRow - 1, kTextColumn, 12), "10000  Some ");
    // The 21 rows hold records 9981 to 10001, so ten rows above the last stands 9991, padded to
    // the same five columns.
    EXPECT_EQ(TextAt(f, kLastRow - 10, kTextColumn, 12), " 9991  Some ");
    EXPECT_EQ(f.at(kLastRow, 78).ch, 0xB3);  // the frame stays whole
  });
  console.Press(Ext(scan::kUp)).Press(kEnterKey);
  EXPECT_EQ(RunToExitShowing(board, console), 10000);
  files.Check("L");
}

// The list makes the lines it shows when it shows them: a user the board
// renamed meanwhile shows the new name, and a record the board's file no
// longer holds shows its number alone.
TEST(UserPickList, LinesAreMadeWhenShown) {
  TestBoard board;
  board.bbs.SetExtendedLastRead(false);
  board.users.assign(60, TestUser("Some User", 20));
  board.Write();
  ScriptedConsole console;
  console.Press(Letter('L'));
  console.Then([&](const Frame&) {
    board.users[39] = TestUser("Renamed By The Board", 20);
    // After End the 21 rows stand for records 39 to 59. Cutting the file to 40 users makes 39 its
    // last, so one screen shows both the renamed user and records that are gone.
    board.users.resize(40);
    board.Write();
  });
  console.Press(Ext(scan::kEnd));
  console.Then([](const Frame& f) {
    bool renamed = false, numberOnly = false;
    for (int row = kFirstRow; row <= kLastRow; ++row) {
      const std::string line = TextAt(f, row, kTextColumn, 40);
      renamed = renamed || line.rfind("   39  Renamed By The Board", 0) == 0;
      numberOnly = numberOnly || line == "   41" + std::string(35, ' ');
    }
    EXPECT_TRUE(renamed);
    EXPECT_TRUE(numberOnly);
  });
  console.Press(kEscKey);
  RunToExitShowing(board, console);
}

TEST(UserPickList, EnterAndEscLeadToTheirRecords) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    int shown;
  } cases[] = {
      {"Esc makes record 0 current", {Letter('l'), kEscKey}, 0},
      {"Enter on the first user", {Letter('l'), kEnterKey}, 0},
      {"Enter on a user further down", {Letter('L'), Ext(scan::kDown), kEnterKey}, 1},
  };
  for (const auto& c : cases) {
    TestBoard board;
    board.Write();
    ScriptedConsole console;
    // End first moves the viewer off record 0, so a final 0 comes from the list and not from where
    // the viewer started.
    console.Press(Ext(scan::kEnd));
    for (const Key& k : c.keys) console.Press(k);
    EXPECT_EQ(RunToExitShowing(board, console), c.shown) << c.what;
  }
}

}  // namespace
}  // namespace orv::test

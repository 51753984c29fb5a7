/*
 * Opens the statistics with F6 in the running program and checks its two pages, the totals and
 * then the levels in use. SmallBoard has hand-computed sums, while other tests build boards for
 * exact halves, for no active user and for long level lists. TotalsAt and LevelsAt read text
 * relative to each window, and LevelLine builds an expected row of the level table. Enter leads
 * from the totals to the levels and from there back to the viewer; Esc on the totals skips the
 * levels.
 */
#include <gtest/gtest.h>

#include "reports/ReportBoards.h"
#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

const Key kF6 = Ext(scan::kF6);

// Four active users with known sums, and a deleted one whose values would
// change every figure.
struct SmallBoard : TestBoard {
  SmallBoard() {
    // Without the deleted user the sums are 103 calls, 11 uploads, 23 downloads, 1101 and 2302 Kb.
    // and 54 messages, each divided by 4 users. Ola's single call and Kari's none keep them out of
    // the count of those who called more than once.
    users = {
        CountedUser("Sysop Sam", 32000, {100, 10, 20, 1000, 2000, 50}),
        CountedUser("Ola Nordmann", 10, {1, 1, 3, 101, 302, 3}),
        CountedUser("Kari Hansen", 10, {}),
        CountedUser("Gone User", 99, {500, 500, 500, 500, 500, 500}, true),
        CountedUser("Per Olsen", 20, {2, 0, 0, 0, 0, 1}),
    };
  }
};

// Inside rows and columns of the totals window (row 4, column 11).
std::string TotalsAt(const Frame& f, int row, int column, int length) {
  return TextAt(f, 4 + row, 11 + column, length);
}
// Inside rows and columns of the levels window (row 2, column 15).
std::string LevelsAt(const Frame& f, int row, int length) { return TextAt(f, 2 + row, 16, length); }

// The columns take 13 + 10 + 1 + 12 + 1 = 37 characters, the length the tests read with LevelsAt.
std::string LevelLine(const std::string& level, const std::string& users, const std::string& percent) {
  return std::string(13 - level.size(), ' ') + level + std::string(10 - users.size(), ' ') + users + " " +
         std::string(12 - percent.size(), ' ') + percent + "%";
}

TEST(UserStatistics, TotalsPageCountsActiveUsersOnly) {
  SmallBoard board;
  board.Write();
  ScriptedConsole console;
  console.Press(kF6);
  console.Then([](const Frame& f) {
    EXPECT_EQ(TextAt(f, 4, 32, 19), "\xB4 User Statistics \xC3");
    EXPECT_EQ(f.at(4, 32).attr, 0x3E);
    EXPECT_EQ(TotalsAt(f, 2, 1, 54), "  The following information has been calculated on the");
    EXPECT_EQ(TotalsAt(f, 3, 1, 26), "  basis of 4 active users:");
    EXPECT_EQ(f.at(7, 12).attr, 0x3F);
    EXPECT_EQ(f.at(7, 23).attr, 0x30);
    EXPECT_EQ(f.at(7, 24).attr, 0x70);
    EXPECT_EQ(TotalsAt(f, 4, 33, 21), "Total         Average");
    const char* rows[] = {
        "Number of uploads         :      11          2.75",
        "  -    of downloads       :      23          5.75",
        "Amount uploaded           :    1101 Kb.       275 Kb.",
        "  -    downloaded         :    2302 Kb.       576 Kb.",  // 575.5 rounds up
        "Number of connects        :     103            26",
        "  -    of messages posted :      54            14",    // 13.5 rounds up
    };
    for (int i = 0; i < 6; ++i) {
      const std::string expected = rows[i];
      EXPECT_EQ(TotalsAt(f, 6 + i, 3, static_cast<int>(expected.size())), expected);
    }
    EXPECT_EQ(f.at(10, 42).attr, 0x30);
    EXPECT_EQ(f.at(10, 14).attr, 0x70);
    // Sam with 100 calls and Per with 2 are the two of four users.
    EXPECT_EQ(TotalsAt(f, 13, 1, 45), " 2 (50.00%) users have called more than once.");
    EXPECT_EQ(TextAt(f, 19, 29, 24), "\xB4  Press \x11\xC4\xD9 for more  \xC3");
  });
  console.Press(kEnterKey);
  console.Then([](const Frame& f) {
    // Three levels: a window of 11 rows.
    EXPECT_EQ(f.at(2, 15).ch, 0xD6);
    // The window has 8 rows besides its levels, so three levels make it end on row 2 + 11 - 1 =
    // 12.
    EXPECT_EQ(f.at(12, 64).ch, 0xBD);
    EXPECT_EQ(TextAt(f, 4, 22, 36), "The following userlevels are in use:");
    EXPECT_EQ(LevelsAt(f, 4, 39), "        Level     Number     Percentage");
    // Levels stand in the order in which the records first use them, not sorted: 32000, 10, 20.
    // Level 99 belongs to the deleted user alone and must not appear.
    EXPECT_EQ(LevelsAt(f, 6, 37), LevelLine("32000", "1", "25.00"));
    EXPECT_EQ(LevelsAt(f, 7, 37), LevelLine("10", "2", "50.00"));
    EXPECT_EQ(LevelsAt(f, 8, 37), LevelLine("20", "1", "25.00"));
    EXPECT_EQ(LevelsAt(f, 9, 37), std::string(37, ' '));
    EXPECT_EQ(TextAt(f, 12, 28, 25), "\xB4  Press \x11\xC4\xD9 to return  \xC3");
  });
  console.Press(kEnterKey);
  console.Then([](const Frame& f) { EXPECT_EQ(ScreenText(f).find("Statistics"), std::string::npos); });
  console.Press(kEscKey);
  RunToExit(board, console);
}

// Averages exactly halfway round away from zero, with two decimals and with none.
TEST(UserStatistics, AveragesHalfwayRoundAwayFromZero) {
  TestBoard board;
  // With 8 users in all the averages are eighths, which binary floating point holds exactly, so
  // these really are halves. Rounding to the even digit would show 0.12, 0.62, 12, 2, 0 and 2 and
  // fail on all six rows.
  board.users = {CountedUser("Sysop Sam", 32000, {4, 1, 5, 100, 20, 20})};
  for (int i = 1; i < 8; ++i) board.users.push_back(CountedUser("User " + std::to_string(i), 10, {}));
  board.Write();
  ScriptedConsole console;
  console.Press(kF6);
  console.Then([](const Frame& f) {
    EXPECT_EQ(TotalsAt(f, 3, 1, 26), "  basis of 8 active users:");
    EXPECT_EQ(TotalsAt(f, 6, 31, 21), "      1          0.13");  // 0.125
    EXPECT_EQ(TotalsAt(f, 7, 31, 21), "      5          0.63");  // 0.625
    EXPECT_EQ(TotalsAt(f, 8, 31, 21), "    100 Kb.        13");  // 12.5
    EXPECT_EQ(TotalsAt(f, 9, 31, 21), "     20 Kb.         3");  // 2.5
    EXPECT_EQ(TotalsAt(f, 10, 31, 21), "      4             1");  // 0.5
    EXPECT_EQ(TotalsAt(f, 11, 31, 21), "     20             3");  // 2.5
  });
  console.Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
}

// With no active user the averages and the percentage would divide by zero; they must come out as
// 0 instead.
TEST(UserStatistics, NoActiveUserShowsNoughts) {
  SmallBoard board;
  for (auto& u : board.users) u.SetAttrib(attrib::kDeleted);
  board.Write();
  ScriptedConsole console;
  console.Press(kF6);
  console.Then([](const Frame& f) {
    EXPECT_EQ(TotalsAt(f, 3, 1, 26), "  basis of 0 active users:");
    EXPECT_EQ(TotalsAt(f, 6, 31, 21), "      0          0.00");
    EXPECT_EQ(TotalsAt(f, 8, 31, 21), "      0 Kb.         0");
    EXPECT_EQ(TotalsAt(f, 13, 1, 44), " 0 (0.00%) users have called more than once.");
  });
  console.Press(kEnterKey);
  console.Then([](const Frame& f) {
    EXPECT_EQ(f.at(9, 64).ch, 0xBD);  // no levels: 8 rows
    EXPECT_EQ(LevelsAt(f, 6, 37), std::string(37, ' '));
  });
  console.Press(kEnterKey).Press(kEscKey);
  RunToExit(board, console);
}

// One Esc closes the totals without opening the second page, so the next one already ends the
// program.
TEST(UserStatistics, EscOnTheTotalsPageSkipsTheLevels) {
  SmallBoard board;
  board.Write();
  ScriptedConsole console;
  console.Press(kF6).Press(kEscKey);
  console.Then([](const Frame& f) { EXPECT_EQ(ScreenText(f).find("userlevels"), std::string::npos); });
  console.Press(kEscKey);
  RunToExit(board, console);
}

// Up to 15 levels are listed; more are closed by the line of infinity signs.
// The window ends with its margin and shadow on row 25 while they fit, and
// gives them up to list 15 levels.
TEST(UserStatistics, LevelsWindowListsFifteenLevels) {
  const struct {
    int levels, shown, bottomRow;
    // `bottomRow` is 2 + 8 + shown - 1, hence 23 for 14 levels and 24 for 15. The closing line
    // takes one row more, which gives 25.
    bool cut;
  } cases[] = {{14, 14, 23, false}, {15, 15, 24, false}, {16, 15, 25, true}, {300, 15, 25, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levels);
    TestBoard board;
    // The deleted user comes first: if counted, level 999 would head the list and change each
    // percentage.
    board.users = {CountedUser("Gone User", 999, {}, true)};
    for (int i = 1; i <= c.levels; ++i) {
      // One user for each level, so a level's share is 1 / levels, such as 1 / 16 = 6.25%.
      board.users.push_back(CountedUser("User " + std::to_string(i), static_cast<std::uint16_t>(i), {}));
    }
    board.Write();
    ScriptedConsole console;
    console.Press(kF6).Press(kEnterKey);
    console.Then([&](const Frame& f) {
      EXPECT_EQ(f.at(c.bottomRow, 64).ch, 0xBD);
      if (c.bottomRow == 23) {
        EXPECT_EQ(f.at(25, 12).attr, 0x08);  // the shadow, on the last screen row
      }
      EXPECT_EQ(TextAt(f, c.bottomRow, 28, 25), "\xB4  Press \x11\xC4\xD9 to return  \xC3");
      const std::string percent = c.levels == 300 ? "0.33" : c.levels == 14 ? "7.14" : c.levels == 15 ? "6.67" : "6.25";
      for (int i = 1; i <= c.shown; ++i) {
        EXPECT_EQ(LevelsAt(f, 5 + i, 37), LevelLine(std::to_string(i), "1", percent)) << i;
      }
      // Levels start on window row 6, so this is the row just below the last one shown. It holds
      // the closing line when levels were left out and must otherwise be blank.
      const std::string after = LevelsAt(f, 6 + c.shown, 37);
      EXPECT_EQ(after, c.cut ? std::string(12, ' ') + "\xEC         \xEC            \xEC "
                             : std::string(37, ' '));
    });
    console.Press(kEnterKey).Press(kEscKey);
    RunToExit(board, console);
  }
}

}  // namespace
}  // namespace orv::test

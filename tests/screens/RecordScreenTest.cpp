/*
 * Checks what the main screen shows for a user: the ratio worked out from the upload and download
 * counts, the labels and values of one record, and the key bar on row 25. The ratio test calls
 * DownloadUploadRatio directly; the others write a board, queue frame checks between key presses
 * and run the whole program until Esc ends it.
 */
#include "screens/RecordScreen.h"

#include <gtest/gtest.h>

#include "data/UserFigures.h"
#include "support/Keys.h"
#include "support/RunProgram.h"

namespace orv::test {
namespace {

TEST(RecordScreen, RatioTable) {
  struct Case {
    std::uint16_t up, down;
    const char *left, *right, *percent;
  } cases[] = {{100, 300, "3", "1", " 33"}, {300, 100, "1", "3", "100"}, {0, 0, "1", "0", "  0"},
               {0, 500, "500", "1", "  0"}, {100, 250, "3", "1", " 33"}, {50, 50, "1", "1", "100"}};
  // For 100 up and 250 down the ratio 2.5 is shown as 3:1, and the percentage follows the rounded
  // figure: 100 / 3 = 33, not 40. 300 up against 100 down stays at 100 percent, and with nothing
  // uploaded 500 down is shown as 500:1.
  for (const auto& c : cases) {
    const RatioText r = DownloadUploadRatio(c.up, c.down);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.right, c.right);
    EXPECT_EQ(r.percent, c.percent) << c.up << "/" << c.down;
  }
}

// The full layout of the record screen for one known user.
TEST(RecordScreen, LabelsValuesAndKeyBar) {
  TestBoard board;
  UserRecord& u = board.users[1];
  u.SetName("Per \x9B" "stby");
  u.SetPassword("abc");
  u.SetAttrib(attrib::kDeleted | attrib::kNoKill | 0x80);
  // 0x05 sets bits 0 and 2, shown as X-X-----; 0x80 sets bit 7, the last character.
  u.SetFlag(0, 0x05);
  u.SetFlag(3, 0x80);
  u.SetUpK(100);
  u.SetDownK(250);
  u.SetSecLvl(65535);
  u.SetTimes(7);
  board.Write();
  ScriptedConsole console;
  console.Press(test::Ext(scan::kDown));
  console.Then([&](const Frame& f) {
    // Positions in substr count from 0, columns in at() from 1: index 62 of a row is column 63.
    EXPECT_EQ(RowText(f, 1).substr(0, 22), "\xC9\xCD[ User #    1 of 2 ]");
    EXPECT_EQ(RowText(f, 3).substr(2, 51), "Name        : [Per \x9Bstby                          ]");
    EXPECT_EQ(RowText(f, 5).substr(2, 31), "Password    : [\x09\x09\x09            ]");
    EXPECT_EQ(RowText(f, 7).substr(2, 21), "Security    : [65535]");
    EXPECT_EQ(RowText(f, 9).substr(2, 21), "Last time   : [12:34]");
    EXPECT_EQ(RowText(f, 10).substr(2, 37), "Last date   : [12-19-26]  (   1 days)");
    EXPECT_EQ(RowText(f, 4).substr(57, 23), "\xB3  \xFE Deleted          \xBA");
    EXPECT_EQ(RowText(f, 8).substr(60, 9), "\xFE No-Kill");
    // An attribute that is off has the dot \xF9 in place of \xFE.
    EXPECT_EQ(RowText(f, 5).substr(60, 1), "\xF9");
    EXPECT_EQ(f.at(4, 63).attr, 0x30);  // "Deleted" highlighted
    EXPECT_EQ(f.at(5, 63).attr, 0x17);
    EXPECT_EQ(RowText(f, 3).substr(57, 23), "\xDA" + std::string(21, '\xC4') + "\xB6");
    EXPECT_EQ(RowText(f, 14).substr(69, 8), "12345678");
    EXPECT_EQ(RowText(f, 16).substr(60, 17), "Flag A = X-X-----");
    EXPECT_EQ(RowText(f, 19).substr(60, 17), "Flag D = -------X");
    EXPECT_EQ(RowText(f, 15).substr(2, 21), "Times online: [    7]");
    EXPECT_EQ(RowText(f, 18).substr(2, 25), "Uploaded    : [  100] Kb.");
    EXPECT_EQ(RowText(f, 19).substr(2, 51), "                          (Ratio: 3:1 \xF2  33%)      ");
    EXPECT_EQ(RowText(f, 23).substr(0, 21), "\xC8\xCD\xCD\xB5  O.R.V. 1.30   \xC6");
    EXPECT_EQ(RowText(f, 24), std::string(80, ' '));
    EXPECT_EQ(RowText(f, 25), "1 Help \xB3" "2 Edit \xB3" "3 Attr \xB3" "4 Flag \xB3" "5 Find \xB3" "6 Stats\xB3"
                              "7 Pack \xB3" "8 Add  \xB3" "9 List \xB3" "0 Top10 ");
    EXPECT_EQ(f.at(25, 1).attr, 0x30);
    EXPECT_FALSE(f.cursorVisible);
    EXPECT_EQ(f.border, 1);
  });
  console.Press(kEscKey);
  EXPECT_EQ(RunOn(board, console).exitCode, 0);
}

// A count of five digits reaches the blank before "days)"; the next record's
// shorter count leaves no digit of it there.
TEST(RecordScreen, DaysCountLeavesNoDigitBehind) {
  TestBoard board;
  // The count spans 46 years with 12 leap days, 16802 days, and 353 more: 17155.
  board.users[0].SetLastDate("01-01-80");
  board.Write();
  ScriptedConsole console;
  console.Then([](const Frame& f) { EXPECT_EQ(RowText(f, 10).substr(28, 11), "(17155days)"); });
  console.Press(test::Ext(scan::kDown));
  console.Then([](const Frame& f) { EXPECT_EQ(RowText(f, 10).substr(28, 11), "(   1 days)"); });
  console.Press(kEscKey);
  EXPECT_EQ(RunOn(board, console).exitCode, 0);
}

TEST(RecordScreen, KeyBarFollowsHeldAltAndCtrl) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  auto bar = [](const char* start) {
    return [start](const Frame& f) { EXPECT_EQ(RowText(f, 25).substr(0, 7), start); };
  };
  // The first flag is Alt, the second Ctrl; with both held the Alt labels win, and Ctrl alone
  // leaves F1 blank.
  console.Hold({true, false}).Then(bar("1 Call "));
  console.Hold({true, true}).Then(bar("1 Call "));
  console.Hold({false, true}).Then(bar("1      "));
  console.Hold({false, false}).Then(bar("1 Help "));
  console.Press(kEscKey);
  EXPECT_EQ(RunOn(board, console).exitCode, 0);
}

}  // namespace
}  // namespace orv::test

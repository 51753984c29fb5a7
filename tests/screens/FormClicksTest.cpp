// Clicks in the windows that edit a record: a click on a field moves the
// cursor there, at the cell clicked (at most just behind the text); a click
// elsewhere, a release or the wheel leaves it where it is.
#include <gtest/gtest.h>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

struct Cell {
  int row, column;
};

struct FormCase {
  const char* what;
  Key command;
  Cell click;
  Cell cursor;  // where the cursor is after the click
};

TEST(FormClicks, AClickMovesToTheFieldAndCell) {
  const FormCase cases[] = {
      // The record editor: fields from column 18; the name on row 3, the
      // level on row 7 ("10").
      {"record editor: the level", Ext(scan::kF2), {7, 18}, {7, 18}},
      {"record editor: into the name", Ext(scan::kF2), {3, 20}, {3, 20}},
      {"record editor: behind the level's text", Ext(scan::kF2), {7, 22}, {7, 20}},
      {"record editor: a label is no field", Ext(scan::kF2), {7, 5}, {3, 18}},
      // Special parameters: fields from column 42, credit on row 9.
      {"special parameters: the credit", Ext(scan::kAltF3), {9, 42}, {9, 42}},
      // Calls made to system: the last caller on row 12 from column 34.
      {"calls: the last caller", Ext(scan::kAltF1), {12, 34}, {12, 34}},
      // The flags form: flag C on row 10 from column 41, eight wide.
      {"flags form: flag C", Ext(scan::kF4), {10, 44}, {10, 44}},
      {"flags form: past the field", Ext(scan::kF4), {10, 49}, {6, 41}},
  };
  for (const FormCase& c : cases) {
    TestBoard board;
    board.users[0] = TestUser("Sysop Sam", 10);
    board.Write();
    const auto users = board.Bytes("USERS.BBS");
    ScriptedConsole console;
    console.Press(c.command).Click(c.click.row, c.click.column).Press(WheelDown(c.click.row, c.click.column));
    console.Then([&](const Frame& f) {
      EXPECT_EQ(f.cursorRow, c.cursor.row) << c.what;
      EXPECT_EQ(f.cursorCol, c.cursor.column) << c.what;
    });
    console.Press(kEscKey).Press(Key{'n', 0x31}).Press(kEscKey);
    RunToExit(board, console);
    EXPECT_EQ(board.Bytes("USERS.BBS"), users) << c.what;
  }
}

// What is typed after a click goes into the field clicked.
TEST(FormClicks, TypingGoesIntoTheFieldClicked) {
  TestBoard board;
  board.users[0] = TestUser("Sysop Sam", 10);
  board.Write();
  ScriptedConsole console;
  console.Press(Ext(scan::kF2)).Click(7, 18).Press(Ext(scan::kDel)).Press(Ext(scan::kDel)).Type("42");
  console.Press(kEscKey).Press(kEnterKey).Press(kEscKey);
  RunToExit(board, console);
  EXPECT_EQ(board.ReadUser(0).SecLvl(), 42);
  EXPECT_EQ(board.ReadUser(0).Name(), "Sysop Sam");
}

// A click on an attribute selects it and toggles it as Space does; a
// click outside the list changes nothing.
TEST(FormClicks, AClickTogglesAnAttribute) {
  TestBoard board;
  board.users[0].SetAttrib(attrib::kDeleted);
  board.Write();
  ScriptedConsole console;
  console.Press(Ext(scan::kF3)).Click(10, 35).Click(7, 30).Click(14, 35).Click(10, 60);
  console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 7, 27, 2), "\xCD\x10"); });
  console.Press(kEscKey).Press(kEnterKey).Press(kEscKey);
  RunToExit(board, console);
  EXPECT_EQ(board.ReadUser(0).Attrib(), attrib::kAnsi);
}

}  // namespace
}  // namespace orv::test

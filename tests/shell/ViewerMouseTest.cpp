// The mouse in the viewer: the key bar's labels, the wheel, and the windows
// the viewer opens (a menu, the list of all users).
#include <gtest/gtest.h>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

bool Shows(const Frame& f, const std::string& text) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (RowText(f, row).find(text) != std::string::npos) return true;
  }
  return false;
}

struct ViewerRun {
  TestBoard board;
  ScriptedConsole console;

  ViewerRun() {
    board.users.resize(15, TestUser("Someone"));
    board.Write();
  }
  // A click on what the screen shows: once the program has shown it.
  ScriptedConsole& ClickShown(int row, int column) {
    return console.Then([](const Frame&) {}).Click(row, column);
  }
  // Ends the run; the record the viewer showed last.
  int Shown() {
    int shown = -1;
    console.Then([&](const Frame& f) { shown = ShownRecord(f); }).Press(kEscKey);
    RunToExit(board, console);
    return shown;
  }
};

// The wheel steps through the records as cursor up and down do; other
// reports move nothing.
TEST(ViewerMouse, TheWheelStepsThroughTheRecords) {
  ViewerRun run;
  run.console.Press(WheelDown(10, 10)).Press(WheelDown(10, 10)).Press(WheelDown(10, 10)).Press(WheelUp(3, 3));
  run.console.Click(10, 10).Press(MouseAt(MouseAction::Press, 12, 12, MouseButton::Right));
  EXPECT_EQ(run.Shown(), 2);
}

// A click on a label of the bar shown does what its key does: the Main
// bar, the Alt bar held, and the Alt bar F12 shows; a blank label does
// nothing.
TEST(ViewerMouse, TheKeyBarsLabelsAreTheirKeys) {
  ViewerRun run;
  run.ClickShown(25, 11).Then([](const Frame& f) { EXPECT_TRUE(Shows(f, "[ Editing User record # 0 ]")); });
  run.console.Press(kEscKey);
  run.console.Click(25, 76).Then([](const Frame& f) { EXPECT_TRUE(Shows(f, "[ User #    0 of 14 ]")); });
  run.console.Hold({.alt = true}).Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 25, 17, 6), "3 Misc"); });
  run.console.Click(25, 17).Then([](const Frame& f) { EXPECT_TRUE(Shows(f, "Special User Parameters")); });
  run.console.Press(kEscKey).Press(Key{'n', 0x31}).Hold({});
  run.console.Press(Ext(scan::kF12)).Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 25, 17, 6), "3 Misc"); });
  run.console.Click(25, 20).Then([](const Frame& f) { EXPECT_TRUE(Shows(f, "Special User Parameters")); });
  run.console.Press(kEscKey).Press(Key{'n', 0x31});
  run.console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 25, 9, 6), "2 Edit"); });
  EXPECT_EQ(run.Shown(), 0);
}

// A menu of the viewer: a click chooses an item, a click outside it leaves.
TEST(ViewerMouse, AMenuItemClicked) {
  ViewerRun run;
  run.console.Press(Ext(scan::kF5)).Click(9, 35).Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, "Please input searchstring"));
  });
  run.console.Press(kEscKey).Click(20, 5).Then([](const Frame& f) { EXPECT_FALSE(Shows(f, "Name search")); });
  run.console.Press(Ext(scan::kDown));
  EXPECT_EQ(run.Shown(), 1);
}

// L: a click moves the bar to a user, a second click on it shows the user.
TEST(ViewerMouse, AUserPickedFromTheListWithClicks) {
  ViewerRun run;
  run.console.Press(Key{'L', 0x26}).Click(7, 20).Click(7, 20);
  EXPECT_EQ(run.Shown(), 4);
}

// The list's own key bar: a click on "3 Order" orders the list as F3 does.
TEST(ViewerMouse, TheListsKeyBarOrders) {
  ViewerRun run;
  run.console.Press(Key{'L', 0x26}).Then([](const Frame& f) { EXPECT_FALSE(Shows(f, "by name")); });
  run.console.Click(25, 20).Then([](const Frame& f) { EXPECT_TRUE(Shows(f, "by name")); });
  run.console.Press(kEscKey);
  EXPECT_EQ(run.Shown(), 0);
}

}  // namespace
}  // namespace orv::test

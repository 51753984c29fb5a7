/*
 * Exercises the window stack against a real Screen: opening saves what a box and its shadow cover,
 * closing puts it back, and misuse throws without changing the depth. The tests give positions to
 * the stack in window coordinates, counted from 1 inside the frame, and read the result from the
 * screen in absolute ones. Windows come off in the reverse of the order they were opened, and a
 * padded window takes two places on the stack. Whole-screen snapshots and the attribute helpers
 * are checked at the end.
 */
#include "tui/WindowStack.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orv {
namespace {

class WindowStackTest : public ::testing::Test {
 protected:
  // The letter follows row plus column and the attribute is the row, so a cell put back one place
  // off, in either direction, no longer matches.
  void SetUp() override {
    // A screen with a recognisable pattern to restore.
    for (int r = 1; r <= kScreenRows; ++r)
      for (int c = 1; c <= kScreenCols; ++c)
        screen.frame().at(r, c) = Cell{static_cast<std::uint8_t>('A' + (r + c) % 26), static_cast<std::uint8_t>(r)};
  }
  Screen screen;
  WindowStack stack{screen};
};

TEST_F(WindowStackTest, CloseRestoresCellsShadowCursorAndAttribute) {
  const Frame before = screen.frame();
  // This attribute is not the one that comes back at the end: closing the last window gives 0x07.
  stack.SetTextAttr(0x1E);
  stack.MoveCursor(6, 5);
  stack.OpenWindow(BoxSpec{.row = 5, .column = 10, .height = 8, .width = 30, .textAttr = 0x70, .frameAttr = 0x71,
                           .frameStyle = kDoubleFrame, .shadowAttr = 0x08, .shadowType = kRightShadow});
  EXPECT_EQ(stack.TextAttr(), 0x70);
  EXPECT_EQ(screen.CharAt(5, 10), 0xC9);
  // The box spans columns 10 to 39, so column 40 is the first one outside it.
  EXPECT_EQ(screen.CellAt(6, 40).attr, 0x08);  // right shadow keeps its character
  EXPECT_EQ(screen.CharAt(6, 40), before.at(6, 40).ch);
  // With its margin this window overlaps the first one, so the original cells return only if each
  // close restores what its own window covered.
  stack.OpenPaddedWindow(BoxSpec{.row = 7, .column = 28, .height = 10, .width = 24, .textAttr = 0x30,
                                 .frameAttr = 0x3F, .frameStyle = kSingleFrame, .shadowAttr = 0x08,
                                 .shadowType = kLeftShadow});
  EXPECT_EQ(stack.depth(), 3);
  stack.ClosePaddedWindow();
  stack.CloseWindow();
  EXPECT_EQ(stack.depth(), 0);
  EXPECT_EQ(screen.frame().cells, before.cells);
  EXPECT_EQ(stack.TextAttr(), 0x07);  // the attribute found at start
}

TEST_F(WindowStackTest, OverflowAndCloseWithNothingOpenAreCallerErrors) {
  const BoxSpec box{.row = 2, .column = 2, .height = 4, .width = 10};
  EXPECT_THROW(stack.CloseWindow(), std::logic_error);
  stack.OpenWindow(box);
  // One window is open, and a padded close needs two.
  EXPECT_THROW(stack.ClosePaddedWindow(), std::logic_error);
  EXPECT_EQ(stack.depth(), 1);  // a refused close closes nothing
  while (stack.depth() < WindowStack::kMaxWindows - 1) stack.OpenWindow(box);
  // One place is left, and a padded window needs two, so it must be refused before its margin is
  // opened.
  EXPECT_THROW(stack.OpenPaddedWindow(box), std::logic_error);
  EXPECT_EQ(stack.depth(), WindowStack::kMaxWindows - 1);  // nor half a padded window
  stack.OpenWindow(box);
  EXPECT_THROW(stack.OpenWindow(box), std::logic_error);
}

TEST_F(WindowStackTest, LinesScrollTheWindowAtItsLastRow) {
  // Interior: rows 3-5, columns 3-10.
  stack.OpenWindow(BoxSpec{.row = 2, .column = 2, .height = 5, .width = 10, .frameStyle = kSingleFrame});
  // Each line fills the 8 interior columns exactly, and a full row must not wrap by itself. The
  // line end after the third one scrolls, which leaves the 2s on row 3, the 3s on row 4 and row 5
  // blank.
  for (const char* line : {"11111111", "22222222", "33333333"}) stack.WriteLine(line);
  EXPECT_EQ(screen.CharAt(5, 3), ' ');  // the third line scrolled the first away
  EXPECT_EQ(screen.CharAt(3, 10), '2');
  stack.SetTextAttr(0x1F);
  stack.Write("4");
  stack.NewLine();
  EXPECT_EQ(screen.CharAt(3, 3), '3');
  EXPECT_EQ(screen.CharAt(4, 3), '4');
  EXPECT_EQ(screen.CellAt(5, 10), (Cell{' ', 0x1F}));  // blanked whole, in the current attribute
  EXPECT_EQ(screen.CharAt(5, 11), 0xB3);                // the frame stays
  EXPECT_EQ(screen.CharAt(6, 3), 0xC4);
  // Counted inside the window: row 3 here is screen row 5.
  EXPECT_EQ(stack.CursorRow(), 3);
  EXPECT_EQ(stack.CursorColumn(), 1);
}

TEST_F(WindowStackTest, PaddedWindowGeometryAndLeftShadow) {
  const Frame before = screen.frame();
  // The margin adds one row above and below and three columns on each side of the box, which
  // itself covers rows 7-16 and columns 28-51.
  stack.OpenPaddedWindow(BoxSpec{.row = 7, .column = 28, .height = 10, .width = 24, .textAttr = 0x30,
                                 .frameAttr = 0x3F, .frameStyle = kDoubleFrame, .shadowAttr = 0x08,
                                 .shadowType = kLeftShadow});
  // Outer margin: rows 6-17, columns 25-54 with a blank frame.
  EXPECT_EQ(screen.CellAt(6, 25), (Cell{' ', 0x3F}));
  EXPECT_EQ(screen.CellAt(17, 54), (Cell{' ', 0x3F}));
  EXPECT_EQ(screen.CharAt(7, 28), 0xC9);
  // Left shadow: columns 23-24 from row 7 to 18, and row 18 from column 23.
  EXPECT_EQ(screen.CellAt(7, 23).attr, 0x08);
  EXPECT_EQ(screen.CellAt(18, 23).attr, 0x08);
  EXPECT_EQ(screen.CellAt(18, 52).attr, 0x08);
  // The shadow is the 30-column outer window moved two columns left and one row down, so its
  // bottom row ends at column 52 and row 6 has none.
  EXPECT_EQ(screen.CellAt(18, 53), before.at(18, 53));
  EXPECT_EQ(screen.CellAt(6, 23), before.at(6, 23));
  stack.ClosePaddedWindow();
  EXPECT_EQ(screen.frame().cells, before.cells);
}

TEST_F(WindowStackTest, TitlesCentringAndInteriorOutput) {
  stack.OpenWindow(BoxSpec{.row = 4, .column = 10, .height = 6, .width = 24, .textAttr = 0x70, .frameAttr = 0x70,
                           .frameStyle = kSingleFrame});
  // Position 2 is the centre of the top edge and 6 the right end of the bottom edge. The text has
  // 13 characters, and half of that rounds down to 6.
  stack.WriteTitle(2, 0x4F, "  Find user  ");
  EXPECT_EQ(screen.CellAt(4, 16), (Cell{' ', 0x4F}));  // column + 12 - 6
  stack.WriteTitle(6, 0x4F, "xy");
  EXPECT_EQ(screen.CharAt(9, 30), 'x');  // column + width - length - 2
  stack.WriteCentred(2, "abc");
  EXPECT_EQ(screen.CharAt(6, 21), 'a');  // column + 12 - 1
  stack.MoveCursor(1, 1);
  stack.Write("hi");
  EXPECT_EQ(screen.CellAt(5, 11), (Cell{'h', 0x70}));
  EXPECT_EQ(stack.CursorColumn(), 3);
}

TEST_F(WindowStackTest, ScrollUpKeepsLastInteriorColumn) {
  stack.OpenWindow(BoxSpec{.row = 2, .column = 2, .height = 6, .width = 10, .textAttr = 0x07, .frameAttr = 0x07,
                           .frameStyle = kSingleFrame});
  // Each interior row is filled with the digit of its own screen row, so a digit found elsewhere
  // tells where it came from.
  for (int r = 3; r <= 6; ++r) screen.WriteAt(r, 3, std::string(8, static_cast<char>('0' + r)), 0x07);
  stack.ScrollInterior('U');
  EXPECT_EQ(screen.CharAt(3, 3), '4');
  EXPECT_EQ(screen.CharAt(5, 3), '6');
  EXPECT_EQ(screen.CharAt(6, 3), ' ');
  // Unlike the scroll at a line end, which blanks the whole row, ScrollInterior leaves this one
  // column of the vacated row as it was.
  EXPECT_EQ(screen.CharAt(6, 10), '6');  // last interior column of the vacated row
  stack.ScrollInterior('D');
  EXPECT_EQ(screen.CharAt(4, 3), '4');
  EXPECT_EQ(screen.CharAt(3, 3), ' ');
}

TEST_F(WindowStackTest, GrowEffectEndsAtFullSizeAndSnapshotsRestore) {
  // DrawBox does not count as an open window, so there is nothing to close afterwards; the pushed
  // snapshot is what brings the screen back.
  stack.PushScreen();
  const Frame before = screen.frame();
  stack.DrawBox(BoxSpec{.row = 1, .column = 19, .height = 23, .width = 42, .textAttr = 0x3F, .frameAttr = 0x3B,
                        .frameStyle = kDoubleSidedFrame, .shadowAttr = 0x08, .shadowType = kLeftShadow,
                        .grow = true});
  EXPECT_EQ(screen.CharAt(1, 19), 0xD6);
  // The far corner: row 1 + 23 - 1 and column 19 + 42 - 1.
  EXPECT_EQ(screen.CharAt(23, 60), 0xBD);
  EXPECT_EQ(stack.depth(), 0);
  stack.PopScreen();
  EXPECT_EQ(screen.frame().cells, before.cells);
  stack.PopScreen();  // none held: nothing happens
}

TEST(Attributes, MakeAndSplit) {
  EXPECT_EQ(MakeAttr(14, 0), 0x0E);
  EXPECT_EQ(MakeAttr(0, 7), 0x70);
  // A foreground of 16 or more sets the top bit: 17 on background 1 gives 0x80 + 0x10 + 0x01.
  EXPECT_EQ(MakeAttr(16 + 1, 1), 0x91);
  EXPECT_EQ(SplitAttr(0x1E).foreground, 14);
  EXPECT_EQ(SplitAttr(0x1E).background, 1);
  Screen s;
  s.SetBorderColour(3);
  // 8 is out of range for a border and is ignored, so the 3 stays.
  s.SetBorderColour(8);
  EXPECT_EQ(s.frame().border, 3);
}

}  // namespace
}  // namespace orv

/*
 * Checks that hiding the cursor leaves its shape alone, while showing it resets the shape to an
 * underline, even after a block was set.
 */
#include "tui/Screen.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(Screen, HidingKeepsTheCursorShapeShowingMakesItAnUnderline) {
  Screen screen;
  screen.ShowCursor();
  screen.SetCursorShape(CursorShape::Block);
  screen.HideCursor();
  EXPECT_FALSE(screen.frame().cursorVisible);
  EXPECT_EQ(screen.cursorShape(), CursorShape::Block);
  screen.ShowCursor();
  EXPECT_TRUE(screen.frame().cursorVisible);
  EXPECT_EQ(screen.cursorShape(), CursorShape::Underline);
}

}  // namespace
}  // namespace orv

/*
 * Checks that a window tied to a C++ scope closes when the scope ends, whether by an exception,
 * after an early Close or through a hand-over to an optional. The fixture puts text under the box
 * first, so that the stack's depth and the screen cells together show that what lay beneath came
 * back.
 */
#include "tui/ScopedWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace orv::test {
namespace {

const BoxSpec kBox{.row = 5, .column = 10, .height = 8, .width = 30, .textAttr = 0x70, .frameStyle = kDoubleFrame,
                   .shadowAttr = 0x08, .shadowType = kLeftShadow};

class ScopedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.WriteAt(6, 12, "beneath", 0x1E); }
  Screen screen;
  WindowStack stack{screen};
};

TEST_F(ScopedWindowTest, NestedWindowsCloseWhenAnExceptionLeavesTheirScope) {
  const Frame before = screen.frame();
  // The padded window counts as two on the stack and the plain one as one, hence the depth of 3
  // before the throw.
  EXPECT_THROW(
      {
        const auto menu = ScopedWindow::Padded(stack, kBox);
        const auto list = ScopedWindow::Plain(stack, BoxSpec{.row = 7, .column = 14, .height = 4, .width = 12});
        EXPECT_EQ(stack.depth(), 3);
        throw std::runtime_error("leaving the list");
      },
      std::runtime_error);
  EXPECT_EQ(stack.depth(), 0);
  EXPECT_EQ(screen.frame().cells, before.cells);
}

TEST_F(ScopedWindowTest, CloseTakesWindowsLeftOnTopAndLeavesLaterOnesOpen) {
  {
    auto window = ScopedWindow::Plain(stack, kBox);
    stack.OpenWindow(kBox);  // left open by a caller
    window.Close();
    EXPECT_EQ(stack.depth(), 0);
    EXPECT_EQ(screen.CharAt(6, 12), 'b');
    stack.OpenWindow(kBox);  // not the scope's to close
  }
  // The scope ended after Close, so its destructor must leave the later window alone.
  EXPECT_EQ(stack.depth(), 1);
}

TEST_F(ScopedWindowTest, AWindowHandedToItsHolderClosesOnceWhenTheHolderLetsGo) {
  const auto open = [this] {
    ScopedWindow window = ScopedWindow::Padded(stack, kBox);
    stack.WriteCentred(1, "inside");
    return window;
  };
  {
    std::optional<ScopedWindow> held;
    held.emplace(open());
    EXPECT_EQ(stack.depth(), 2);
    held.reset();
    EXPECT_EQ(stack.depth(), 0);
  }
  EXPECT_EQ(screen.CharAt(6, 12), 'b');
}

}  // namespace
}  // namespace orv::test

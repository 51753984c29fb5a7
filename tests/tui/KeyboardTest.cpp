#include "tui/Keyboard.h"

#include <gtest/gtest.h>

#include "support/Keys.h"
#include "support/ScriptedConsole.h"
#include "tui/Tui.h"

namespace orv {
namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  ScriptedConsole console;
  Tui ui{console};
};

TEST_F(KeyboardTest, CtrlZSuspendsAndTheNextKeyIsRead) {
  console.Press(test::kCtrlZKey).Type("b");
  EXPECT_EQ(ui.keyboard.ReadKeyCodes().ch, 'b');
  EXPECT_EQ(console.suspends(), 1);
}

TEST_F(KeyboardTest, CtrlZWaitingSuspendsAndIsNoKey) {
  console.Press(test::kCtrlZKey);
  EXPECT_FALSE(ui.keyboard.KeyWaiting());
  EXPECT_EQ(console.suspends(), 1);

  console.Press(test::kCtrlZKey).Type("c");
  // The Ctrl-Z is used up by the suspend and the look goes on to the c behind it.
  EXPECT_TRUE(ui.keyboard.KeyWaiting());
  EXPECT_EQ(console.suspends(), 2);
  EXPECT_EQ(ui.keyboard.ReadKeyCodes().ch, 'c');
}

TEST_F(KeyboardTest, PastedTextIsTextOnlyWhereTextIsTyped) {
  console.Paste("xy").Type("a").Paste("z").Type("b");
  // A plain read drops the pasted xy; the next one asks for text and gets the z, marked as pasted.
  EXPECT_EQ(ui.keyboard.ReadKeyCodes().ch, 'a');
  EXPECT_EQ(ui.keyboard.ReadKeyCodes(CtrlZ::Suspends, Pasted::IsText), (Key{'z', 0x2C, true}));
  // Comes after the b still unread. That b makes KeyWaiting true; the w left alone does not.
  console.Paste("w");
  EXPECT_TRUE(ui.keyboard.KeyWaiting());
  EXPECT_EQ(ui.keyboard.ReadKeyCodes().ch, 'b');
  EXPECT_FALSE(ui.keyboard.KeyWaiting());
}

TEST_F(KeyboardTest, KeyLookedAtByKeyWaitingComesAfterStuffedKeys) {
  console.Type("t");
  EXPECT_TRUE(ui.keyboard.KeyWaiting());
  ui.keyboard.StuffKey('s');
  EXPECT_EQ(ui.keyboard.ReadKeyCodes().ch, 's');
  EXPECT_EQ(ui.keyboard.ReadKeyCodes().ch, 't');
  EXPECT_TRUE(console.scriptDone());
}

TEST_F(KeyboardTest, CtrlZTakenAsTextWhenAsked) {
  console.Press(test::kCtrlZKey);
  EXPECT_EQ(ui.keyboard.ReadKeyCodes(CtrlZ::IsText).ch, kSuspendChar);
  EXPECT_EQ(console.suspends(), 0);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// A reader that does not take mouse reports never sees one; one that does
// gets them in their place among the keys.
TEST_F(KeyboardTest, MouseReportsReachOnlyReadersThatTakeThem) {
  console.Press(test::LeftPress(3, 4)).Type("a").Press(test::WheelDown(3, 4)).Type("b");
  EXPECT_EQ(ui.keyboard.ReadKeyCodes().ch, 'a');
  EXPECT_EQ(ui.keyboard.ReadKeyCodes(CtrlZ::Suspends, Pasted::Dropped, Mouse::Taken), test::WheelDown(3, 4));
  EXPECT_EQ(ui.keyboard.ReadKeyCodes(CtrlZ::Suspends, Pasted::Dropped, Mouse::Taken).ch, 'b');
  console.Press(test::LeftPress(3, 4));
  EXPECT_FALSE(ui.keyboard.KeyWaiting());
  console.Press(test::LeftPress(3, 4));
  EXPECT_TRUE(ui.keyboard.KeyWaiting(Mouse::Taken));
  EXPECT_EQ(ui.keyboard.ReadKeyCodes(CtrlZ::Suspends, Pasted::Dropped, Mouse::Taken), test::LeftPress(3, 4));
}

// A left press on a label of the key bar is the label's key for every
// reader, while the bar is on the screen; a blank label, a separator, other
// buttons and a bar covered by something else give nothing.
TEST_F(KeyboardTest, KeyBarLabelsAreTheirKeys) {
  const std::string bar = "1 Help \xB3" "2      \xB3" "3 Misc ";
  ui.screen.WriteAt(25, 1, bar, 0x70);
  ui.keyboard.ShowsKeyBar(bar, scan::kAltF1);
  console.Press(test::LeftPress(25, 1)).Press(test::LeftPress(25, 9)).Press(test::LeftPress(25, 8));
  console.Press(test::MouseAt(MouseAction::Press, 25, 17, MouseButton::Right)).Press(test::LeftPress(25, 23));
  EXPECT_TRUE(ui.keyboard.KeyWaiting());
  EXPECT_EQ(ui.keyboard.ReadKeyCodes(), test::Ext(scan::kAltF1));
  EXPECT_EQ(ui.keyboard.ReadKeyCodes(), test::Ext(scan::kAltF3));
  ui.screen.WriteAt(25, 19, "x", 0x70);
  console.Press(test::LeftPress(25, 17)).Type("a");
  EXPECT_EQ(ui.keyboard.ReadKeyCodes().ch, 'a');
}

}  // namespace
}  // namespace orv

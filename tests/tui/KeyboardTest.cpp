/*
 * Checks which key comes next when stuffed, typed and pasted input meet, and what Ctrl-Z does on
 * the way. KeyWaiting and ReadKeyCodes draw on the same input, so a key seen by the first must
 * still be there for the second.
 */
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

#include "tui/KeyBarRow.h"

#include <gtest/gtest.h>

#include "support/Keys.h"
#include "support/Screens.h"
#include "support/ScriptedConsole.h"

namespace orv {
namespace {

TEST(KeyBarRow, NamedKeysAndBlankOnes) {
  EXPECT_EQ(FunctionKeyBar({{1, "n/a"}, {3, "Order"}, {10, "Undo"}}),
            "1 n/a  \xB3" "2      \xB3" "3 Order\xB3" "4      \xB3" "5      \xB3" "6      \xB3" "7      \xB3"
            "8      \xB3" "9      \xB3" "0 Undo ");
  EXPECT_EQ(FunctionKeyBar({{2, "Too long"}}).substr(8, 7), "2 Too l");
}

// A window's own bar: its labels are its keys, one may be another key, and
// the bar before it comes back, cells and clicks, when the window goes.
TEST(KeyBarRow, AWindowsOwnBarAndTheOneBeforeIt) {
  ScriptedConsole console;
  Tui ui{console};
  const std::string before = FunctionKeyBar({{1, "Help"}});
  ShowKeyBarRow(ui, before, scan::kAltF1, 0x70);
  const Key altX{0, scan::AltLetter('X')};
  {
    const ScopedKeyBar own(ui, FunctionKeyBar({{2, "Two"}, {5, "Other"}}), 0x1F, {{4, altX}});
    EXPECT_EQ(RowText(ui.screen.frame(), 25).substr(0, 23), "1      \xB3" "2 Two  \xB3" "3      ");
    EXPECT_EQ(ui.screen.CellAt(25, 9).attr, 0x1F);
    console.Press(test::LeftPress(25, 9)).Press(test::LeftPress(25, 34)).Press(test::LeftPress(25, 1)).Type("a");
    EXPECT_EQ(ui.keyboard.ReadKeyCodes(), test::Ext(scan::kF2));
    EXPECT_EQ(ui.keyboard.ReadKeyCodes(), altX);
    EXPECT_EQ(ui.keyboard.ReadKeyCodes().ch, 'a');  // a blank label is no key
  }
  EXPECT_EQ(RowText(ui.screen.frame(), 25).substr(0, before.size()), before);
  EXPECT_EQ(ui.screen.CellAt(25, 9).attr, 0x70);
  console.Press(test::LeftPress(25, 1));
  EXPECT_EQ(ui.keyboard.ReadKeyCodes(), test::Ext(scan::kAltF1));
}

}  // namespace
}  // namespace orv

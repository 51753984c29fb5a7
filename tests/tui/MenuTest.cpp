/*
 * Tests the text menu by running it against a scripted console and comparing the record it leaves
 * behind. A test queues keys, clicks and frame checks, then calls RunMenu or ChooseFromMenu, which
 * works through that script and writes its result into the MenuRecord's choice and last. The
 * fixture opens one window that the runs of a test share, so the row and column numbers in the
 * tests all follow from its place. Item n of the user search menu is on row 8 + n.
 */
#include <gtest/gtest.h>

#include "support/Keys.h"
#include "support/Screens.h"
#include "support/ScriptedConsole.h"
#include "support/TestBoard.h"
#include "tui/Menu.h"

namespace orv::test {
namespace {

const std::string kSeparator(20, '\xC4');

// Each character of the last argument switches the item at the same position on or off. The 0 in
// fifth place makes the bar pass over the separator, so Up from item 6 lands on 4.
MenuRecord FindUserMenu() {
  return ProgramMenu(TestConfig(),
                     {"Name search      ", "City search      ", "Password search  ", "Flag search      ", kSeparator,
                      "Return to viewer "},
                     "111101");
}
MenuRecord TopTenMenu() {
  return ProgramMenu(TestConfig(),
                     {"Callers           ", "Message writers   ", "Uploaders in Kb.  ", "Downloaders in Kb.",
                      kSeparator, "Return to viewer  "},
                     "111101");
}
MenuRecord SortMenu() {
  return ProgramMenu(TestConfig(),
                     {"Security-level -  Name     ", "Times called   -  Name     ", "Last called    -  Name     ",
                      "Times called   -  Last call", kSeparator, "Return to viewer           "},
                     "111101");
}
MenuRecord WithEnable(MenuRecord menu, std::string enable) {
  menu.enable = std::move(enable);
  return menu;
}

// The cast comes before the scan code lookup, so that a character above 127 is not passed on as a
// negative value where char is signed.
Key Letter(char c) { return Key{static_cast<std::uint8_t>(c), ScanCodeOfChar(static_cast<std::uint8_t>(c))}; }

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.windows.OpenPaddedWindow(MenuBox(TestConfig(), MenuPlace{7, 28, 10, 24, MakeAttr(7, 0)}));
  }
  // The bar's row, by its attribute on the window's first interior column.
  int BarRow(const Frame& f, std::uint8_t barAttr) const {
    // Column 29 is left of the centred item texts, so the colour of an item's letter cannot hide
    // the bar's attribute there.
    for (int row = 8; row <= 15; ++row) {
      if (f.at(row, 29).attr == barAttr) return row;
    }
    // No window row is 0, so a missing bar fails the comparison with any expected row.
    return 0;
  }
  ScriptedConsole console;
  // Declared after console because it is built from it: members are constructed in this order and
  // destroyed in reverse.
  Tui ui{console};
};

TEST_F(MenuTest, KeysAndResults) {
  struct Case {
    const char* what;
    MenuRecord menu;
    // A choiceIn of 0 starts the bar on lastIn, or on item 1 if that is 0 too. A disabled start
    // item moves forward without wrapping: from 5 with "111100" there is nothing left, and the
    // result is 0.
    int choiceIn, lastIn;
    std::vector<Key> keys;
    // A letter sets both values, Enter sets only choice, and Esc sets choice to 0 and keeps last.
    // F1 adds 100: two Downs from item 1 reach 3, which gives 103.
    int choice, last;
  } cases[] = {
      {"start on item 1, up wraps to the last item", FindUserMenu(), 0, 0, {Ext(scan::kUp), kEnterKey}, 6, 0},
      {"up from the last item skips the separator", FindUserMenu(), 6, 0, {Ext(scan::kUp), kEnterKey}, 4, 0},
      {"down skips the separator and wraps",
       FindUserMenu(),
       4,
       0,
       {Ext(scan::kDown), Ext(scan::kDown), kEnterKey},
       1,
       0},
      {"F1 gives the item plus 100",
       FindUserMenu(),
       0,
       0,
       {Ext(scan::kDown), Ext(scan::kDown), Ext(scan::kF1)},
       103,
       0},
      {"a letter chooses at once, any case", TopTenMenu(), 3, 0, {Letter('c')}, 1, 1},
      {"the last item with the letter wins", SortMenu(), 0, 0, {Letter('t')}, 4, 4},
      {"an upper-case letter", FindUserMenu(), 0, 0, {Letter('P')}, 3, 3},
      {"Enter keeps last", FindUserMenu(), 0, 2, {Ext(scan::kDown), kEnterKey}, 3, 2},
      {"choice 0 starts on last", FindUserMenu(), 0, 4, {kEnterKey}, 4, 4},
      {"a skipped start moves on", FindUserMenu(), 5, 0, {kEnterKey}, 6, 0},
      {"Esc leaves choice 0", FindUserMenu(), 2, 1, {kEscKey}, 0, 1},
      {"other keys change nothing", FindUserMenu(), 0, 0, {Letter('z'), Ext(scan::kPgDn), kEnterKey}, 1, 0},
      {"a skipped item's letter is not chosen",
       WithEnable(FindUserMenu(), "011111"),
       2,
       0,
       {Letter('n'), kEnterKey},
       2,
       0},
      {"End goes back over skipped items",
       WithEnable(FindUserMenu(), "111100"),
       0,
       0,
       {Ext(scan::kEnd), kEnterKey},
       4,
       0},
      {"Home goes on over skipped items",
       WithEnable(FindUserMenu(), "001111"),
       5,
       0,
       {Ext(scan::kHome), kEnterKey},
       3,
       0},
      {"no enabled item returns 0 at once", WithEnable(FindUserMenu(), "000000"), 0, 3, {}, 0, 0},
      {"nothing enabled from the start item on", WithEnable(FindUserMenu(), "111100"), 5, 2, {}, 0, 0},
  };
  for (auto& c : cases) {
    c.menu.choice = c.choiceIn;
    c.menu.last = c.lastIn;
    for (const Key& k : c.keys) console.Press(k);
    RunMenu(ui, c.menu);
    EXPECT_EQ(c.menu.choice, c.choice) << c.what;
    EXPECT_EQ(c.menu.last, c.last) << c.what;
    // The cases share one console, so a key left unread here would become input to the next case.
    EXPECT_TRUE(console.scriptDone()) << c.what;
  }
}

TEST_F(MenuTest, ItemsAreCentredWithTheirLettersAndTheBar) {
  const ProgramConfig config = TestConfig();
  MenuRecord menu = FindUserMenu();
  // The check only runs once RunMenu reaches it in the script, so its place among the key presses
  // decides which screen it sees.
  console.Then([&](const Frame& f) {
    // Window at column 28, width 24: an item of 17 characters starts at 28 + 12 - 8.
    EXPECT_EQ(TextAt(f, 9, 32, 17), "Name search      ");  // item 1 on the second interior row
    // The separator is 20 characters long, so centring starts it at 28 + 12 - 10 = 30, two columns
    // before the items.
    EXPECT_EQ(TextAt(f, 13, 30, 20), kSeparator);
    EXPECT_EQ(f.at(9, 32).attr, config.Col(Colour::MenuBar));  // the bar covers the hot letter
    EXPECT_EQ(f.at(9, 29).attr, config.Col(Colour::MenuBar));
    EXPECT_EQ(f.at(9, 50).attr, config.Col(Colour::MenuBar));
    EXPECT_EQ(f.at(10, 32).attr, config.Col(Colour::MenuTitle));
    EXPECT_EQ(f.at(10, 33).attr, config.Col(Colour::MenuText));
    EXPECT_EQ(f.at(13, 30).attr, config.Col(Colour::MenuText));
    EXPECT_EQ(f.at(9, 51).ch, 0xBA);  // the frame stays
  });
  console.Press(Ext(scan::kDown));
  console.Then([&](const Frame& f) {
    EXPECT_EQ(BarRow(f, config.Col(Colour::MenuBar)), 10);
    EXPECT_EQ(f.at(9, 32).attr, config.Col(Colour::MenuTitle));  // the letter back in its colour
    EXPECT_EQ(f.at(9, 33).attr, config.Col(Colour::MenuText));
  });
  console.Press(kEnterKey);
  RunMenu(ui, menu);
  EXPECT_EQ(menu.choice, 2);
}

// A caller that loops keeps its place: the next run starts on the item
// chosen by letter, not on the one chosen with Enter afterwards.
TEST_F(MenuTest, LastSurvivesBetweenCalls) {
  const std::uint8_t bar = TestConfig().Col(Colour::MenuBar);
  MenuRecord menu = FindUserMenu();
  console.Press(Letter('c'));
  RunMenu(ui, menu);
  menu.choice = 0;
  console.Press(Ext(scan::kDown)).Press(kEnterKey);
  RunMenu(ui, menu);
  EXPECT_EQ(menu.choice, 3);
  // Without this reset the third run would start on item 3, row 11, and last would go untested.
  menu.choice = 0;
  console.Then([&](const Frame& f) { EXPECT_EQ(BarRow(f, bar), 10); }).Press(kEscKey);
  RunMenu(ui, menu);
  EXPECT_EQ(menu.choice, 0);
  EXPECT_EQ(menu.last, 2);
}

// Items on rows 9..14 between columns 29 and 50 (the window's inside), the
// window from row 7 to 16, column 28 to 51.
TEST_F(MenuTest, ClicksChooseAnItemOrLeave) {
  struct Case {
    const char* what;
    std::vector<Key> input;
    int choice, last;
  } cases[] = {
      {"a click on an item chooses it", {LeftPress(11, 30)}, 3, 3},
      {"anywhere on its row inside the frame", {LeftPress(10, 50)}, 2, 2},
      {"a click outside the window is Esc", {LeftPress(20, 5)}, 0, 1},
      {"on the frame, a separator or with another button: nothing",
       {LeftPress(9, 28), LeftPress(13, 40), MouseAt(MouseAction::Press, 10, 40, MouseButton::Right), WheelDown(10, 40),
        LeftRelease(10, 40), kEnterKey},
       1, 1},
  };
  for (const auto& c : cases) {
    // A fresh record starts with last at 1, which is what the cases that choose nothing by click
    // still expect.
    MenuRecord menu = FindUserMenu();
    for (const Key& k : c.input) console.Press(k);
    RunMenu(ui, menu);
    EXPECT_EQ(menu.choice, c.choice) << c.what;
    EXPECT_EQ(menu.last, c.last) << c.what;
    EXPECT_TRUE(console.scriptDone()) << c.what;
  }
}

TEST_F(MenuTest, ChooseFromMenuShowsHelpAndRunsAgainOnTheItem) {
  const std::uint8_t bar = TestConfig().Col(Colour::MenuBar);
  MenuRecord menu = FindUserMenu();
  int helpShown = 0;
  console.Press(Ext(scan::kDown)).Press(Ext(scan::kDown)).Press(Ext(scan::kF1));
  // The bar is back on item 3, row 11, after the help. The final choice is 3, with the 100 from F1
  // gone.
  console.Then([&](const Frame& f) { EXPECT_EQ(BarRow(f, bar), 11); }).Press(kEnterKey);
  EXPECT_EQ(ChooseFromMenu(ui, menu, [&] { ++helpShown; }), 3);
  EXPECT_EQ(helpShown, 1);
  EXPECT_EQ(menu.choice, 3);
}

}  // namespace
}  // namespace orv::test

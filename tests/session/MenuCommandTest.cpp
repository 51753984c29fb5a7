/*
 * Runs a small menu through RunMenuCommand and records each call of its item handler, to check
 * when items run, how many windows are open at that moment and that none is left afterwards.
 * TwoItems builds the menu; the step its handler returns decides whether the menu waits for
 * another choice or closes.
 */
#include "session/MenuCommand.h"

#include <gtest/gtest.h>

#include <vector>

#include "screens/ScreenSession.h"

namespace orv::test {
namespace {

// A menu of two items, a separator and the way back, at rows 8..13.
MenuCommand TwoItems(std::vector<int>& ran, Session& s, MenuStep after, bool closesBeforeItem = false) {
  return MenuCommand{.place = {8, 30, 6, 20, MakeAttr(7, 0)},
                     .title = "  Two  ",
                     .items = {"First     ", "Second    ", std::string(12, '\xC4'), "Return    "},
                     .enabled = "1101",
                     .helpPage = HelpTopic::Viewer,
                     .run = [&ran, &s, after](int item) {
                       // One number carries both facts: 12 is item 1 with two windows open, 20 is
                       // item 2 with none.
                       ran.push_back(item * 10 + s.ui.windows.depth());  // the item, and the windows open
                       return after;
                     },
                     .closesBeforeItem = closesBeforeItem};
}

TEST(MenuCommand, ItemsRunUnderTheMenuUntilEscOrTheLastItem) {
  for (const Key last : {kEscKey, Key{'R', 0x13}}) {
    TestBoard board;
    ScreenSession t(board);
    const Frame before = t.screen();
    std::vector<int> ran;
    t.console.Then([](const Frame& f) { EXPECT_NE(RowText(f, 8).find("  Two  "), std::string::npos); });
    // Enter takes the first item and S the second; the last key, Esc or the R of Return, ends the
    // menu without a call of the handler.
    t.console.Press(kEnterKey).Type("S").Press(last);
    RunMenuCommand(t.session, TwoItems(ran, t.session, MenuStep::Again));
    EXPECT_EQ(ran, (std::vector<int>{12, 22}));  // the padded window is two windows
    EXPECT_EQ(t.session.ui.windows.depth(), 0);
    EXPECT_TRUE(SameAboveKeyBar(t.screen(), before));
    EXPECT_TRUE(t.console.scriptDone());
  }
}

TEST(MenuCommand, AnItemThatClosesTheMenuRunsOnceWithTheMenuOpenOrAfterIt) {
  for (const bool closesBeforeItem : {false, true}) {
    TestBoard board;
    ScreenSession t(board);
    std::vector<int> ran;
    t.console.Type("S");
    RunMenuCommand(t.session, TwoItems(ran, t.session, MenuStep::Close, closesBeforeItem));
    EXPECT_EQ(ran, (std::vector<int>{closesBeforeItem ? 20 : 22}));
    EXPECT_EQ(t.session.ui.windows.depth(), 0);
    EXPECT_TRUE(t.console.scriptDone());
  }
}

}  // namespace
}  // namespace orv::test

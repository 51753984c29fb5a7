/*
 * Runs ShowHelp against a scripted console and checks the screens it draws. A test first queues
 * keys and checks with Press, Type and Then; nothing happens until Run calls ShowHelp, which works
 * through them in order, each check seeing the screen left by the keys before it. Run also
 * verifies that the caller's screen, cursor, windows and text attribute come back as they were.
 * Console, screen, page history and compiled file are shared by the fixture, so a second Run in
 * the same test goes on with the same history.
 */
#include "help/HelpViewer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "help/HelpTestFile.h"
#include "support/ScriptedConsole.h"
#include "support/Keys.h"
#include "tui/TextHelpers.h"

namespace orv::test {
namespace {

// Page window: rows 5..21, columns 15..66; text from column 17, row 6.
std::string PageRow(const Frame& f, int line) { return RowText(f, 5 + line).substr(16, 49); }
// Strings count from 0 and columns from 1, so index 52 is column 53, where the title starts.
std::string PageTitleOn(const Frame& f) { return RowText(f, 5).substr(52, 12); }

// Compiles to four pages: INDEX is 1, TWO 2, its continuation 3 and THREE 4. TWO can also be found
// as 006, the kind of name a program passes as context.
constexpr const char* kSource =
    ".page INDEX\n"
    "The index\n"
    " {Second|TWO}  {Third|THREE}\n"
    ".page TWO 006\n"
    "Page two\n"
    ".more\n"
    "Page two, continued\n"
    ".page THREE\n"
    "Page three\n"
    "{Index|INDEX}\n";

// Gives each test a caller's screen that is easy to tell from the help's, and a compiled file.
// Tests that need other pages compile again before Run.
class HelpViewerTest : public ::testing::Test {
 protected:
  // The cursor and the text attribute get values of their own too, so that Run can notice if the
  // help leaves either changed.
  HelpViewerTest() {
    // Something of the caller's on the screen, to be restored.
    ui.screen.WriteAt(1, 1, std::string(80, '\xB1'), 0x1E);
    ui.screen.WriteAt(12, 20, "caller's window text", 0x4F);
    ui.screen.SetCursor(3, 7);
    ui.windows.SetTextAttr(0x1E);
    file.Compile(kSource);
  }
  // Call it last: the whole script, with the Esc that closes the help, must be queued before.
  // Locals that the checks capture by reference stay alive, as the script is used up before this
  // returns.
  void Run(const std::string& context) {
    // A copy, since the screen's own frame is drawn over while the help is open.
    const Frame before = ui.screen.frame();
    ShowHelp(ui, history, file.path(), context);
    // Catches a help that closes too early, which would leave keys and checks unused and the test
    // falsely quiet.
    EXPECT_TRUE(console.scriptDone());
    EXPECT_EQ(ui.screen.frame().cells, before.cells);
    EXPECT_EQ(ui.screen.frame().cursorRow, before.cursorRow);
    EXPECT_EQ(ui.screen.frame().cursorCol, before.cursorCol);
    EXPECT_EQ(ui.windows.depth(), 0);
    EXPECT_EQ(ui.windows.TextAttr(), 0x1E);  // the caller's attribute is current again
  }

  ScriptedConsole console;
  // Built on the console, which must therefore be declared before it.
  Tui ui{console};
  HelpHistory history;
  test::HelpTestFile file;
};

TEST_F(HelpViewerTest, ShowsTheContextsPageWithTitlesAndHints) {
  console.Then([](const Frame& f) {
    EXPECT_EQ(PageRow(f, 1).substr(0, 8), "Page two");
    EXPECT_EQ(PageTitleOn(f), "  Page 002  ");
    EXPECT_EQ(f.at(5, 53).attr, 0x30);
    EXPECT_EQ(RowText(f, 21).substr(16, 13), "  F1 : Help  ");
    EXPECT_EQ(RowText(f, 21).substr(58, 6), " PgDn ");
    EXPECT_EQ(f.at(4, 12).ch, ' ');  // the background box
    EXPECT_EQ(f.at(4, 12).attr, 0x30);
  });
  console.Press(Ext(scan::kPgDn)).Then([](const Frame& f) {
    EXPECT_EQ(PageRow(f, 1).substr(0, 19), "Page two, continued");
    EXPECT_EQ(PageTitleOn(f), "  Page 003  ");
    EXPECT_EQ(RowText(f, 21).substr(58, 6), " PgUp ");
  });
  // The continuation is the last of its chain: PgDn stays, although page 4 comes next in the file.
  console.Press(Ext(scan::kPgDn)).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 003  "); });
  console.Press(Ext(scan::kPgUp)).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 002  "); });
  // Page 2 is the first of its chain, so PgUp does not go on to the index page.
  console.Press(Ext(scan::kPgUp)).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 002  "); });
  console.Press(kEscKey);
  Run("006");
}

// Both contexts lead to page 1, which has no page before or after it; its bottom border runs on
// where the PgDn or PgUp hint would stand.
TEST_F(HelpViewerTest, UnknownOrEmptyContextOpensTheIndex) {
  for (const char* context : {"", "NOSUCH"}) {
    console.Then([](const Frame& f) {
      EXPECT_EQ(PageTitleOn(f), "  Page 001  ");
      EXPECT_EQ(RowText(f, 21).substr(50, 14), std::string(14, '\xCD'));  // no hint
    });
    console.Press(kEscKey);
    Run(context);
  }
}

TEST_F(HelpViewerTest, LinksAreColouredSelectedWithCursorKeysAndFollowedWithEnter) {
  // " Second  Third" on line 2: Second in columns 18..23, Third in 26..30.
  console.Then([](const Frame& f) {
    // 0Eh marks the selected link, 31h another link and 30h plain text, such as the gap in column
    // 24. The first link is selected when a page opens.
    EXPECT_EQ(f.at(7, 18).attr, 0x0E);
    EXPECT_EQ(f.at(7, 23).attr, 0x0E);
    EXPECT_EQ(f.at(7, 26).attr, 0x31);
    EXPECT_EQ(f.at(7, 30).attr, 0x31);
    EXPECT_EQ(f.at(7, 24).attr, 0x30);
  });
  console.Press(Ext(scan::kRight)).Then([](const Frame& f) {
    EXPECT_EQ(f.at(7, 18).attr, 0x31);
    EXPECT_EQ(f.at(7, 26).attr, 0x0E);
  });
  // Enter follows Third, the link that Right selected, and on the new page the selection starts at
  // its first link.
  console.Press(kEnterKey).Then([](const Frame& f) {
    EXPECT_EQ(PageRow(f, 1).substr(0, 10), "Page three");
    EXPECT_EQ(f.at(7, 17).attr, 0x0E);  // the one link, selected
  });
  console.Press(kEnterKey).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 001  "); });
  // With two links, two steps to the left must end on the first again.
  console.Press(Ext(scan::kLeft)).Press(Ext(scan::kLeft)).Then([](const Frame& f) {
    EXPECT_EQ(f.at(7, 18).attr, 0x0E);
  });
  console.Press(kEscKey);
  Run("");
}

// A click on a link follows it (Third in columns 26..30 of row 7, the
// one link of page three in 17..21); a click beside a link does nothing; the
// wheel pages as PgUp and PgDn do.
TEST_F(HelpViewerTest, ClicksFollowLinksAndTheWheelPages) {
  // Column 24 is just past Second and column 31 just past Third, so both clicks miss by one.
  console.Press(LeftPress(7, 24)).Press(LeftPress(7, 31)).Then([](const Frame& f) {
    EXPECT_EQ(PageTitleOn(f), "  Page 001  ");
  });
  // Column 30 is Third's last and still counts. The release reaches the page just opened and must
  // do nothing there.
  console.Press(LeftPress(7, 30)).Press(LeftRelease(7, 30)).Then([](const Frame& f) {
    EXPECT_EQ(PageRow(f, 1).substr(0, 10), "Page three");
  });
  // The first column of a link counts as well, here and in the next click.
  console.Press(LeftPress(7, 17)).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 001  "); });
  console.Press(LeftPress(7, 18)).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 002  "); });
  console.Press(WheelDown(10, 30)).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 003  "); });
  // Page 3 ends the chain, so the wheel stops there as PgDn does.
  console.Press(WheelDown(10, 30)).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 003  "); });
  console.Press(WheelUp(10, 30)).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 002  "); });
  console.Press(kEscKey);
  Run("");
}

TEST_F(HelpViewerTest, SelectionStartsAgainAtTheFirstLinkWhenThePageStays) {
  // I, J and K that leave the index page shown: only the first link is selected again.
  for (const std::vector<Key>& keys : std::vector<std::vector<Key>>{
           {Key{'i', 0}}, {Key{'j', 0}, kEscKey}, {Key{'k', 0}, kEscKey}, {Key{'J', 0}, Key{'1', 0}, kEnterKey}}) {
    // Moves the selection to Third first, else a selection that was never reset would pass too.
    console.Press(Ext(scan::kRight));
    for (const Key k : keys) console.Press(k);
    console.Then([](const Frame& f) {
      EXPECT_EQ(PageTitleOn(f), "  Page 001  ");
      EXPECT_EQ(f.at(7, 18).attr, 0x0E);
      EXPECT_EQ(f.at(7, 23).attr, 0x0E);
      EXPECT_EQ(f.at(7, 26).attr, 0x31);
      EXPECT_EQ(f.at(7, 30).attr, 0x31);
    });
  }
  console.Press(kEscKey);
  Run("");
}

TEST_F(HelpViewerTest, MonochromeLinkColour) {
  console.SetMonochrome(true);
  // An unselected link is 39h here instead of the 31h of a colour screen: the same colours with
  // the bright bit set.
  console.Then([](const Frame& f) { EXPECT_EQ(f.at(7, 26).attr, 0x39); });
  console.Press(kEscKey);
  Run("");
}

// Opening on 5 and jumping to 5, 7 and 9 leaves 5, 7, 9 in the history. Alt-F1 drops the last and
// shows the one before: 7, then 5. With one page left it stays on 5.
TEST_F(HelpViewerTest, HistoryGoesBackAlongThePagesSeen) {
  std::string source;
  for (int i = 1; i <= 10; ++i) source += ".page P" + std::to_string(i) + "\nPage " + std::to_string(i) + "\n";
  file.Compile(source);
  for (const char* page : {"5", "7", "9"}) console.Type("j").Type(page).Press(kEnterKey);
  console.Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 009  "); });
  for (const char* expected : {"  Page 007  ", "  Page 005  ", "  Page 005  "}) {
    console.Press(Ext(scan::kAltF1)).Then([expected](const Frame& f) { EXPECT_EQ(PageTitleOn(f), expected); });
  }
  console.Press(kEscKey);
  Run("P5");  // opens on page 5; J 5 then changes nothing
  // The history belongs to the caller and outlives ShowHelp; the page shown last is still in it.
  EXPECT_EQ(history.pages(), (std::vector<int>{5}));
}

TEST(HelpHistoryTest, KeepsTheLastFortyInOrder) {
  HelpHistory history;
  for (int page = 1; page <= 41; ++page) history.Push(page);
  // A page equal to the last one is not added again. If it were, the oldest page kept would be 3
  // and not 2.
  history.Push(41);
  ASSERT_EQ(history.pages().size(), 40u);
  EXPECT_EQ(history.pages().front(), 2);
  EXPECT_EQ(history.pages().back(), 41);
  // Drops 41, the current page, and returns the one before it.
  EXPECT_EQ(history.Back(), 40);
  // With nothing to go back to the answer is 0, which is no page number.
  EXPECT_EQ(HelpHistory().Back(), 0);
}

// The source has 119 pages so that the largest number fills three digits. The tries after the
// first start from page 119, so a refused entry shows as a page that stays.
TEST_F(HelpViewerTest, PageNumberInput) {
  std::string source;
  for (int i = 1; i <= 119; ++i) source += ".page P" + std::to_string(i) + "\nPage " + std::to_string(i) + "\n";
  file.Compile(source);
  const std::string prompt = "Enter pagenumber (1 - 119) : ";
  // The prompt's 29 characters, 6 for frame and margins and 3 for the digits give 38; centred on
  // column 40, the box starts at 40 - 19 = 21.
  const int width = static_cast<int>(prompt.size()) + 6 + 3;
  const int column = 40 - width / 2;
  console.Type("J").Then([&](const Frame& f) {
    // Index column + 2 is screen column 24, the same cell whose attribute is checked below as
    // column + 3.
    EXPECT_EQ(RowText(f, 13).substr(static_cast<std::size_t>(column + 2), prompt.size()), prompt);
    EXPECT_EQ(f.at(11, column).ch, 0xC9);
    EXPECT_EQ(f.at(13, column + 3).attr, 0x1F);
  });
  // The field takes three digits, so the 4 is lost and 119 is entered.
  console.Type("1194").Press(kEnterKey).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 119  "); });
  // One past the last page. This, 0 and an empty entry are ignored, and Esc drops a number already
  // typed.
  console.Type("j120").Press(kEnterKey).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 119  "); });
  console.Type("j0").Press(kEnterKey).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 119  "); });
  console.Type("j").Press(kEnterKey).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 119  "); });
  console.Type("j7").Press(kEscKey).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 119  "); });
  console.Type("j7").Press(kEnterKey).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 007  "); });
  console.Type("i").Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 001  "); });
  console.Press(kEscKey);
  Run("");
}

TEST_F(HelpViewerTest, KeywordInputIgnoresCaseAndFallsBackToTheIndex) {
  console.Type("k").Then([](const Frame& f) {
    EXPECT_EQ(RowText(f, 13).substr(13, 24), "Enter keyword to find : ");
    EXPECT_EQ(f.at(11, 12).attr, 0x1E);
  });
  // Typed in small letters, it finds THREE, which starts on page 4 because the continuation of TWO
  // takes number 3.
  console.Type("three").Press(kEnterKey).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 004  "); });
  // An unknown keyword leaves page 4 for the index, unlike a bad page number, which changes
  // nothing.
  console.Type("k").Type("nosuch").Press(kEnterKey).Then([](const Frame& f) {
    EXPECT_EQ(PageTitleOn(f), "  Page 001  ");
  });
  // Esc must win over the text typed: 006 would have led to page 2, as the next line shows.
  console.Type("k006").Press(kEscKey).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 001  "); });
  console.Type("k006").Press(kEnterKey).Then([](const Frame& f) { EXPECT_EQ(PageTitleOn(f), "  Page 002  "); });
  console.Press(kEscKey);
  Run("");
}

TEST_F(HelpViewerTest, HelpOnHelp) {
  console.Press(Ext(scan::kF1)).Then([](const Frame& f) {
    EXPECT_EQ(RowText(f, 5).substr(32, 16), "  Help on help  ");
    EXPECT_EQ(f.at(5, 33).attr, 0x4A);
    EXPECT_NE(RowText(f, 7).find("The following keys can be used in the help:"), std::string::npos);
    // The first bytes are the arrow signs of code page 437: left, down, up and right. The three at
    // the start of the Enter line below draw that key's sign.
    EXPECT_EQ(RowText(f, 10).substr(17, 40), "\x1B, \x19, \x18, \x1A :  Move Cursor Between Topics");
    EXPECT_EQ(RowText(f, 13).substr(17, 38), "\x11\xC4\xD9        :  Select highlighted topic");
    EXPECT_EQ(RowText(f, 17).substr(17, 34), "K          :  Search for a keyword");
    EXPECT_EQ(f.at(10, 18).attr, 0x4F);
    EXPECT_NE(RowText(f, 21).find("  Press \x11\xC4\xD9 to continue  "), std::string::npos);
  });
  // Other keys are ignored here, and the Enter that closes this window must not also follow the
  // selected link of the page beneath.
  console.Type("x").Press(kEnterKey).Then([](const Frame& f) {
    EXPECT_EQ(PageTitleOn(f), "  Page 001  ");
    EXPECT_EQ(f.at(7, 18).attr, 0x0E);
  });
  console.Press(kEscKey);
  Run("");
}

// Without a file ShowHelp shows an error window in place of the help. It is called directly here
// because the file name varies and the error sound is counted as well.
TEST_F(HelpViewerTest, MissingFileShowsTheHelpError) {
  const std::string longName = "/a-rather-long-directory/of-the-program/orv.hlp";
  struct Case {
    // A name too long is cut at the front, so the file's own name stays visible: the 47 characters
    // become three dots and the last 28.
    std::string name;
    std::string shown;  // as the window shows it
  } cases[] = {
      {"no-such-dir/orv.hlp", "no-such-dir/orv.hlp"},  // the name as it is on a case-sensitive system
      {longName, "..." + longName.substr(longName.size() - 28)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = "The helpfile \"" + c.shown + "\" cannot be found!";
    // The long case gives 63 characters, width 69 and column 40 - 34 = 6, which leaves the shadow
    // exactly column 1. The short one gives 51, 57 and 12.
    const int width = static_cast<int>(text.size()) + 6;
    const int column = 40 - width / 2;
    const Frame before = ui.screen.frame();
    console.Then([&](const Frame& f) {
      EXPECT_GE(column - 5, 1);  // the padded window's left shadow is on the screen
      EXPECT_EQ(f.at(8, column).ch, 0xC9);
      EXPECT_EQ(f.at(8, column + width - 1).ch, 0xBB);
      EXPECT_EQ(f.at(8, column).attr, 0x4F);
      EXPECT_NE(RowText(f, 8).find("  HELP Error  "), std::string::npos);
      // Both centred texts start at column + 3: for the short name index 12 + 28 - 25 - 1 = 14,
      // which is column 15.
      EXPECT_EQ(RowText(f, 11).substr(static_cast<std::size_t>(column + width / 2 - static_cast<int>(text.size()) / 2 - 1),
                                      text.size()),
                text);
      EXPECT_EQ(f.at(11, column + 3).attr, 0x4E);
      EXPECT_NE(RowText(f, 13).find("The help is therefore not available!"), std::string::npos);
      EXPECT_NE(RowText(f, 16).find("  Press \x11\xC4\xD9 or ESC to continue  "), std::string::npos);
    });
    // The q must not close the window; only the Esc after it does.
    console.Type("q").Press(kEscKey);
    ShowHelp(ui, history, c.name, "001");
    EXPECT_TRUE(console.scriptDone());
    EXPECT_EQ(ui.windows.TextAttr(), 0x1E);
    EXPECT_EQ(ui.screen.frame().cells, before.cells);
    // The console keeps its sounds through both cases, so the count expected is 1 after the first
    // and 2 after the second. The loop takes c by reference, which this pointer difference needs.
    EXPECT_EQ(std::ranges::count(console.sounds(), Signal::Error), &c - cases + 1);
  }
}

}  // namespace
}  // namespace orv::test

/*
 * Drives the F5 menu and its searches by name, city and password with scripted keys, then checks
 * the lists, the messages and the record the viewer shows afterwards. The script is played by a
 * RunToExit helper at the end of a run, so frames are checked during that call. A picked user
 * becomes the viewer's record, while Esc closes one window at a time, so a script has to press it
 * once for each window still open. The last test calls the line formatter directly.
 */
#include <gtest/gtest.h>

#include "search/SearchScripts.h"
#include "search/TextSearch.h"
#include "support/RunProgram.h"

namespace orv::test {
namespace {

// At 33 characters it is longer than the list's 25-character name column. Smythe starts at
// character 28, so finding it proves that the search reads the name and not the shortened list
// line.
const std::string kLongName = "Bartholomew Christopherson-Smythe";

// Users whose names, cities and passwords tell the searches apart.
void FillBoard(TestBoard& board) {
  // Positions in this list are the record numbers the tests expect, so a new user belongs at the
  // end, and even there it can change counts such as the 8 names with an e.
  board.users = {TestUser("Sysop Sam", 32000), TestUser("Jens Andersen"),          TestUser("Kari Hansen"),
                 TestUser("anders ohlsen"),    TestUser("Hans M\x81ller"),         TestUser("\x90MILE ZOLA"),
                 TestUser(kLongName),          TestUser("\x8Fse \x9Dsterg\x86rd"), TestUser("Per Hemmelig")};
  board.users[2].SetCity("");
  board.users[8].SetPassword("Hemmelig");
  // This is flag A1, so that the script marking A1 in the Esc test finds record 3 and gets a list
  // to leave rather than message 28.
  board.users[3].SetFlag(0, 0x01);
  board.Write();
}

// F5, then the menu item by its letter and the search text.
void StartSearch(ScriptedConsole& console, char item, const std::string& text) {
  console.Press(Ext(scan::kF5)).Press(Letter(item)).Type(text).Press(kEnterKey);
}

TEST(FindUser, TextSearchesFoldCaseAndFindTheTextAnywhere) {
  // The byte pairs 0x9A and 0x81, 0x82 and 0x90, and 0x8F and 0x86 have to match each other, which
  // folding plain ASCII letters alone would not do.
  struct Case {
    const char* what;
    char item;
    std::string text;
    std::vector<int> records;
  } cases[] = {
      {"a name in any case, anywhere", 'n', "ANDERS", {1, 3}},
      {"a small name finds capitals", 'n', "sysop", {0}},
      {"\xDC folds to \xFC", 'n', "M\x9ALLER", {4}},
      {"\xE9 folds to \xC9", 'n', "\x82mile", {5}},
      {"Nordic letters fold", 'n', "\x9DSTERG\x8FRD", {7}},
      {"a long name matches on its whole length", 'n', "SMYTHE", {6}},
      {"an empty city search lists the users with a city", 'c', "", {0, 1, 3, 4, 5, 6, 7, 8}},
      {"city", 'c', "bergen", {0, 1, 3, 4, 5, 6, 7, 8}},
      {"password", 'p', "HEMMELIG", {8}},
  };
  for (const auto& c : cases) {
    TestBoard board;
    FillBoard(board);
    const BoardFilesUnchanged files(board);
    ScriptedConsole console;
    StartSearch(console, c.item, c.text);
    EXPECT_EQ(RunToExitListing(board, console, 5), c.records) << c.what;
    files.Check(c.what);
  }
}

TEST(FindUser, TheFoundUsersListAndThePick) {
  TestBoard board;
  FillBoard(board);
  const BoardFilesUnchanged files(board);
  ScriptedConsole console;
  console.Press(Ext(scan::kF5));
  console.Then([](const Frame& f) {
    EXPECT_EQ(TextAt(f, 7, 34, 13), "  Find user  ");
    EXPECT_EQ(TextAt(f, 9, 32, 17), "Name search      ");
    EXPECT_EQ(TextAt(f, 13, 32, 17), "Query by criteria");
    EXPECT_EQ(TextAt(f, 15, 32, 17), "Return to viewer ");
  });
  console.Press(kEnterKey);
  console.Then([](const Frame& f) {
    EXPECT_EQ(TextAt(f, 8, 33, 13), "  Find user  ");
    EXPECT_EQ(TextAt(f, 10, 27, 25), "Please input searchstring");
    // Two literals, because the digit 2 right after \xB3 would be read as part of the hex escape.
    EXPECT_EQ(RowText(f, 25).substr(0, 16),
              "1 n/a  \xB3"
              "2      \xB3");
    EXPECT_TRUE(f.cursorVisible);
    EXPECT_EQ(f.cursorRow, 12);
    EXPECT_EQ(f.cursorCol, 27);
  });
  // Sysop Sam is the one name of the nine without an e in either case, so the list holds records 1
  // to 8.
  console.Type("e").Press(kEnterKey);
  console.Then([&](const Frame& f) {
    EXPECT_NE(RowText(f, 2).find("\xB4  List of the 8 found users  \xC3"), std::string::npos);
    EXPECT_NE(RowText(f, 24).find("\xB4 Press \x11\xC4\xD9 to pick a user or ESC to exit \xC3"), std::string::npos);
    // The columns take 6 characters for the number, 26 for the name, 21 for the city and 15 for
    // the password, 68 together. The password shows as one \x09 mark for each character.
    EXPECT_EQ(TextAt(f, 3, 5, 68), "   1  Jens Andersen" + std::string(13, ' ') + "Bergen, Norway" +
                                       std::string(7, ' ') + std::string(6, '\x09') + std::string(9, ' '));
    EXPECT_EQ(TextAt(f, 8, 5, 32), "   6  " + kLongName.substr(0, 25) + " ");
    EXPECT_EQ(f.at(3, 5).attr, 0x0E);  // the bar, yellow on black
    EXPECT_FALSE(f.cursorVisible);
  });
  // Five lines below record 1 is record 6, whose full name the viewer shows although the list cut
  // it at 25 characters.
  for (int i = 0; i < 5; ++i) console.Press(Ext(scan::kDown));
  console.Press(kEnterKey);
  console.Then([&](const Frame& f) {
    EXPECT_TRUE(Shows(f, kLongName));
    EXPECT_FALSE(Shows(f, "Find user"));  // a pick closes the menu
  });
  EXPECT_EQ(RunToExitShowing(board, console), 6);
  files.Check("pick");
}

// The list's own key bar names Alt-V, and a click there is Alt-V; the
// search's bar comes back with the menu.
TEST(FindUser, TheFoundUsersBarNamesAltV) {
  TestBoard board;
  FillBoard(board);
  ScriptedConsole console;
  StartSearch(console, 'n', "anders");
  console.Then([](const Frame& f) {
    EXPECT_EQ(RowText(f, 25).substr(0, 8), "1 n/a  \xB3");
    EXPECT_EQ(RowText(f, 25).substr(56, 23), "8      \xB3" "Alt-V Validate ");
  });
  // The bar's text from column 65 on belongs to Alt-V, so column 75 hits it. The message proves
  // that the click reached the validate command.
  console.Press(LeftPress(25, 75));
  console.Then([](const Frame& f) { EXPECT_TRUE(Shows(f, "No presets: validate_1")); });
  console.Press(kEnterKey).Press(kEscKey);
  console.Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, "Query by criteria"));
    EXPECT_EQ(RowText(f, 25).substr(64, 15), "9      \xB3" "0      ");
  });
  console.Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
}

TEST(FindUser, NoMatchShowsMessage28AndTheMenuAgain) {
  TestBoard board;
  FillBoard(board);
  ScriptedConsole console;
  console.Press(Ext(scan::kDown)).Press(Ext(scan::kDown));
  StartSearch(console, 'c', "Nowhere");
  console.Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, "  ERROR #28  "));
    EXPECT_TRUE(Shows(f, "No records with the supplied search speci" "fication"));
    EXPECT_TRUE(Shows(f, "could be found."));
  });
  console.Press(kEnterKey);
  console.Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, "City search"));
    EXPECT_EQ(f.at(10, 29).attr, TestConfig().Col(Colour::MenuBar));  // the bar stays on the item chosen
  });
  console.Press(kEscKey);
  EXPECT_EQ(RunToExitShowing(board, console), 2);
}

// Esc at each level goes one level back; the record stays as it was.
TEST(FindUser, EscAtEachStepKeepsTheRecord) {
  // The keys are pressed from record 2, Kari Hansen. The search for k finds just her, and picking
  // the record already shown returns to the menu, so that case needs a last Esc where another pick
  // would not.
  struct Case {
    const char* what;
    std::vector<Key> keys;
  } cases[] = {
      {"Esc in the menu", {Ext(scan::kF5), kEscKey}},
      {"Return to viewer", {Ext(scan::kF5), Letter('r')}},
      {"Esc in the input, then in the menu", {Ext(scan::kF5), kEnterKey, Letter('x'), kEscKey, kEscKey}},
      {"Esc in the list, then Return",
       {Ext(scan::kF5), Letter('c'), kEnterKey, Ext(scan::kDown), kEscKey, Letter('R')}},
      {"the current user picked shows the menu again",
       {Ext(scan::kF5), Letter('n'), Letter('k'), kEnterKey, kEnterKey, kEscKey}},
      {"Esc in the flag patterns, then No", {Ext(scan::kF5), Letter('f'), kEscKey, Letter('n'), kEscKey}},
      {"Esc in the flag list", {Ext(scan::kF5), Letter('f'), Letter('X'), kEscKey, kEnterKey, kEscKey, kEscKey}},
  };
  for (const auto& c : cases) {
    TestBoard board;
    FillBoard(board);
    const BoardFilesUnchanged files(board);
    ScriptedConsole console;
    console.Press(Ext(scan::kDown)).Press(Ext(scan::kDown));
    for (const Key& k : c.keys) console.Press(k);
    console.Then([&](const Frame& f) { EXPECT_FALSE(Shows(f, "Find user")) << c.what; });
    EXPECT_EQ(RunToExitShowing(board, console), 2) << c.what;
    files.Check(c.what);
  }
}

TEST(FindUser, HelpInTheMenuAndInTheInput) {
  TestBoard board;
  FillBoard(board);
  ScriptedConsole console;
  console.Press(Ext(scan::kF5)).Press(Ext(scan::kDown)).Press(Ext(scan::kF1));
  // Written by the innermost step and read after RunToExit; -1 remains if that step is not
  // reached.
  int shown = -1;
  ContinueAfterHelp(console, [&](ScriptedConsole& c) {
    c.Then([](const Frame& f) { EXPECT_EQ(f.at(10, 29).attr, TestConfig().Col(Colour::MenuBar)); });
    c.Press(Ext(scan::kUp)).Press(kEnterKey).Type("Jen").Press(Ext(scan::kF1));
    ContinueAfterHelp(c, [&](ScriptedConsole& c2) {
      // The text typed so far is kept; the edit starts again on its first position.
      c2.Then([](const Frame& f) {
        EXPECT_EQ(TextAt(f, 12, 27, 4), "Jen\xB0");
        EXPECT_EQ(f.cursorCol, 27);
        EXPECT_TRUE(f.cursorVisible);
      });
      // Help put the cursor back on the first position, so it has to move before more text can
      // follow Jen.
      c2.Press(Ext(scan::kCtrlRight)).Type("s A").Press(kEnterKey);
      c2.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 3, 5, 19), "   1  Jens Andersen"); });
      c2.Press(kEnterKey);
      c2.Then([&](const Frame& f) { shown = CounterRecord(f); }).Press(kEscKey);
    });
  });
  RunToExit(board, console);
  EXPECT_EQ(shown, 1);
}

// Only the first 2000 matches in file order are listed, after message 29.
TEST(FindUser, TheLimitOf2000Matches) {
  TestBoard board;
  board.bbs.SetExtendedLastRead(false);
  board.users.clear();
  // Of the 2600 names 2599 match. Nobody at record 5 makes the 2000th match record 2000 rather
  // than 1999, which tells a limit on matches from a limit on records read.
  for (int i = 0; i < 2600; ++i) board.users.push_back(TestUser(i == 5 ? "Nobody" : "User " + std::to_string(i)));
  board.Write();
  ScriptedConsole console;
  StartSearch(console, 'n', "user");
  console.Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, "  ERROR #29  "));
    EXPECT_TRUE(Shows(f, "The limit of 2000 records has been reached, so only"));
    EXPECT_TRUE(Shows(f, "Please use a more specific search speci" "fication."));
  });
  console.Press(kEnterKey);
  console.Then([](const Frame& f) { EXPECT_TRUE(Shows(f, "List of the 2000 found users")); });
  console.Press(Ext(scan::kEnd));
  console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 23, 5, 16), "2000  User 2000 "); });
  console.Press(kEnterKey);
  EXPECT_EQ(RunToExitShowing(board, console), 2000);
}

TEST(FindUser, LinesKeepFiveDigitNumbersWhole) {
  UserRecord user = TestUser("Jens Andersen");
  user.SetPassword("abc");
  // A number of up to four digits is set right in four columns with two spaces after it; a fifth
  // digit makes the line one character longer instead of being cut.
  EXPECT_EQ(TextSearchLine(12345, user), "12345  Jens Andersen" + std::string(13, ' ') + "Bergen, Norway" +
                                             std::string(7, ' ') + std::string(3, '\x09') + std::string(12, ' '));
  EXPECT_EQ(TextSearchLine(7, user).substr(0, 8), "   7  Je");
}

}  // namespace
}  // namespace orv::test

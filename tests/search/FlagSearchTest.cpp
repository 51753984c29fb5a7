/*
 * Checks the search by flag patterns at two levels: through the dialog with scripted keys, and by
 * direct calls of the matcher and the list-line formatter. Four patterns of eight positions stand
 * for the sets A to D, and a user matches when the flag at a set's first X is on in at least one
 * of them. Scripts edit the patterns, press Esc and answer the question whether to start, and get
 * a list or message 28. The users' flags differ so that the records found tell which positions
 * were searched.
 */
#include <gtest/gtest.h>

#include <functional>

#include "search/FlagSearch.h"
#include "search/FoundUsers.h"
#include "search/SearchScripts.h"
#include "support/RunProgram.h"

namespace orv::test {
namespace {

// Flag bytes A, B, C, D of the users, one user per case to tell apart.
void FillBoard(TestBoard& board) {
  // Flag n of a set is bit n - 1 of its byte: 0x12 is 0x02 + 0x10, so A2 and A5, and 0x84 in the
  // last byte is D3 and D8.
  const std::uint8_t flags[][4] = {
      {0x00, 0x00, 0x00, 0x00},  // 0: none
      {0x04, 0x00, 0x00, 0x00},  // 1: A3
      {0x02, 0x00, 0x00, 0x00},  // 2: A2
      {0x12, 0x00, 0x00, 0x00},  // 3: A2 A5
      {0x10, 0x00, 0x00, 0x00},  // 4: A5
      {0x00, 0x00, 0x01, 0x00},  // 5: C1
      {0x00, 0x00, 0x00, 0x84},  // 6: D3 D8
      {0x00, 0xFF, 0x00, 0x00},  // 7: all of B
  };
  board.users.clear();
  for (int i = 0; i < 8; ++i) {
    UserRecord user = TestUser("Flag User " + std::to_string(i));
    for (int set = 0; set < 4; ++set) user.SetFlag(set, flags[i][set]);
    board.users.push_back(user);
  }
  // The set counts from 0 and the flag from 1, so this is A3, whose text the dialog test reads.
  board.config.SetFlagDescription(0, 3, "Files: shareware");
  board.config.SetFlagDescription(3, 8, "Net mail");
  board.Write();
}

std::vector<Key> Typed(const std::string& text) {
  std::vector<Key> keys;
  for (const char c : text) keys.push_back(Letter(c));
  return keys;
}
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(FlagSearch, PatternsFindTheUsersWithAMarkedFlag) {
  const Key up = Ext(scan::kUp), down = Ext(scan::kDown);
  // Moving to another set puts the cursor on its first position, so an X typed after two Downs
  // marks C1. The pattern -X--X tests A2 alone: it finds records 2 and 3 and leaves out record 4,
  // which has just A5.
  struct Case {
    const char* what;
    std::vector<Key> keys;  // in the pattern dialog, before Esc
    std::vector<int> records;
  } cases[] = {
      {"A3", Typed("--X"), {1}},
      {"a small x counts as X", Typed("--x"), {1}},
      {"A and C: either flag", Typed("--X") + std::vector<Key>{down, down} + Typed("X"), {1, 5}},
      {"only the first X of a set is tested", Typed("-X--X"), {2, 3}},
      {"up on A goes to D", std::vector<Key>{up} + Typed("-------X"), {6}},
      {"Enter on D goes to A", std::vector<Key>{up, kEnterKey} + Typed("--X"), {1}},
      {"a whole set", std::vector<Key>{down} + Typed("XXXXXXXX"), {7}},
  };
  for (const auto& c : cases) {
    TestBoard board;
    FillBoard(board);
    const BoardFilesUnchanged files(board);
    ScriptedConsole console;
    console.Press(Ext(scan::kF5)).Press(Letter('f'));
    for (const Key& k : c.keys) console.Press(k);
    console.Press(kEscKey).Press(kEnterKey);  // Start search? Yes
    EXPECT_EQ(RunToExitListing(board, console, 20), c.records) << c.what;
    files.Check(c.what);
  }
}

// Patterns that mark nothing find nobody: message 28, then the menu again.
TEST(FlagSearch, EmptyPatternsShowMessage28) {
  // The edits would find somebody if they still counted: --X is A3 of record 1, and -X is A2 of
  // records 2 and 3. The message therefore proves that undo and deletion took the X away.
  struct Case {
    const char* what;
    std::vector<Key> keys;
  } cases[] = {
      {"all four left as they start", {}},
      {"F10 undoes the edit", Typed("--X") + std::vector<Key>{Ext(scan::kF10)}},
      {"positions deleted from the end are not searched",
       Typed("-X") + std::vector<Key>{Ext(scan::kDown), Ext(scan::kUp), kCtrlBackspace}},
  };
  for (const auto& c : cases) {
    TestBoard board;
    FillBoard(board);
    ScriptedConsole console;
    console.Press(Ext(scan::kF5)).Press(Letter('f'));
    for (const Key& k : c.keys) console.Press(k);
    console.Press(kEscKey).Press(kEnterKey);
    // Both start as false and are tested after the run, so a step that is not reached fails the
    // test too.
    bool message = false;
    console.Then([&](const Frame& f) { message = Shows(f, "No records with the supplied search speci" "fication"); });
    console.Press(kEnterKey);
    bool menu = false;
    console.Then([&](const Frame& f) { menu = Shows(f, "Flag search"); });
    console.Press(kEscKey).Press(kEscKey);
    RunToExit(board, console);
    EXPECT_TRUE(message) << c.what;
    EXPECT_TRUE(menu) << c.what;
  }
}

TEST(FlagSearch, TheDialogAndThePick) {
  TestBoard board;
  FillBoard(board);
  const ProgramConfig& config = board.config;
  ScriptedConsole console;
  console.Press(Ext(scan::kF5)).Press(Letter('f'));
  // The window: rows 1..23, columns 19..60; its inside from row 2, column 20.
  console.Then([&](const Frame& f) {
    EXPECT_EQ(TextAt(f, 1, 32, 16), "\xB4  List users  \xC3");
    EXPECT_EQ(TextAt(f, 3, 20, 29), " Set the flags to search for:");
    EXPECT_EQ(TextAt(f, 6, 31, 19), "Flag A  =  --------");
    EXPECT_EQ(TextAt(f, 12, 31, 19), "Flag D  =  --------");
    EXPECT_EQ(TextAt(f, 5, 42, 8), "12345678");  // the ruler above the set edited
    EXPECT_EQ(f.at(6, 42).attr, config.Col(Colour::FieldActive));
    EXPECT_EQ(f.at(8, 42).attr, config.Col(Colour::List));
    // The lower part describes the set being edited, with flag n on row 13 + n: A3 is on row 16
    // here, and C8 on row 21 further down.
    EXPECT_EQ(TextAt(f, 16, 22, 36), "A3 Files: shareware" + std::string(17, ' '));
    EXPECT_EQ(f.at(16, 22).attr, config.Col(Colour::FlagText));
    EXPECT_EQ(RowText(f, 25).substr(72, 7), "0 Undo ");
    EXPECT_TRUE(f.cursorVisible);
    EXPECT_EQ(f.cursorRow, 6);
    EXPECT_EQ(f.cursorCol, 42);
  });
  // Up from A wraps round to D, where --x marks D3; record 6 has that flag through 0x84.
  console.Press(Ext(scan::kUp)).Type("--x");
  console.Press(Ext(scan::kUp));
  console.Then([&](const Frame& f) {
    EXPECT_EQ(TextAt(f, 12, 42, 8), "--X-----");  // stored with a capital X
    EXPECT_EQ(f.at(12, 42).attr, config.Col(Colour::List));
    EXPECT_EQ(TextAt(f, 5, 42, 8), "        ");  // the ruler moved on
    EXPECT_EQ(TextAt(f, 9, 42, 8), "12345678");
    EXPECT_EQ(TextAt(f, 21, 22, 36), "C8 " + std::string(33, ' '));
  });
  console.Press(Ext(scan::kDown)).Press(kEscKey);
  console.Then([](const Frame& f) {
    EXPECT_EQ(TextAt(f, 6, 33, 15), " Start search? ");
    EXPECT_EQ(TextAt(f, 8, 33, 14), "  Yes     No  ");
  });
  console.Press(kEnterKey);
  console.Then([](const Frame& f) {
    EXPECT_NE(RowText(f, 2).find("\xB4  List of the 1 found users  \xC3"), std::string::npos);
    EXPECT_NE(RowText(f, 24).find("\xB4 Press \x11\xC4\xD9 to pick or ESC to exit \xC3"), std::string::npos);
    EXPECT_EQ(TextAt(f, 3, 20, 41), "   6  Flag User 6" + std::string(24, ' '));
  });
  console.Press(kEnterKey);
  console.Then([](const Frame& f) { EXPECT_FALSE(Shows(f, "Find user")); });
  EXPECT_EQ(RunToExitShowing(board, console), 6);
}

TEST(FlagSearch, HelpInThePatternDialog) {
  TestBoard board;
  FillBoard(board);
  ScriptedConsole console;
  console.Press(Ext(scan::kF5)).Press(Letter('f')).Type("-X").Press(Ext(scan::kF1));
  ContinueAfterHelp(console, [](ScriptedConsole& c) {
    // F1 leaves the pattern as it was and goes on editing the same set.
    c.Then([](const Frame& f) {
      EXPECT_EQ(TextAt(f, 6, 42, 8), "--------");
      EXPECT_EQ(f.cursorRow, 6);
    });
    // No drops the search and returns to the menu, so two more Escs are needed, for the menu and
    // the program.
    c.Press(kEscKey).Press(Letter('n')).Press(kEscKey).Press(kEscKey);
  });
  RunToExit(board, console);
}

// The cursor stands on the pattern's eight characters only, and help keeps
// its position: the x typed lands where the cursor was.
TEST(FlagSearch, TheCursorStaysOnThePatternAndHelpKeepsItsPlace) {
  const Key right = Ext(scan::kRight);
  struct Case {
    const char* what;
    // A function instead of a key list, because the help case needs a Then step between its keys.
    std::function<void(ScriptedConsole&)> keys;  // in the pattern dialog, before Esc
    std::vector<int> records;
  } cases[] = {
      {"right past the end stays on D8", [&](ScriptedConsole& c) {
         c.Press(Ext(scan::kUp));
         // Seven moves lead from D1 to D8; the last two must leave the cursor there, or the x
         // would miss record 6's flag.
         for (int i = 0; i < 9; ++i) c.Press(right);
         c.Type("x");
       }, {6}},
      {"typing past the end overwrites B8", [](ScriptedConsole& c) { c.Press(Ext(scan::kDown)).Type("--------X"); },
       {7}},
      {"help at A3", [&](ScriptedConsole& c) {
         // Two moves put the cursor on A3, the flag of record 1. F1 opens help and Esc closes it
         // before the x is typed.
         c.Press(right).Press(right).Press(Ext(scan::kF1)).Press(kEscKey);
         c.Then([](const Frame&) {}).Type("x");
       }, {1}},
  };
  for (const auto& c : cases) {
    TestBoard board;
    FillBoard(board);
    ScriptedConsole console;
    console.Press(Ext(scan::kF5)).Press(Letter('f'));
    c.keys(console);
    console.Press(kEscKey).Press(kEnterKey);  // Start search? Yes
    EXPECT_EQ(RunToExitListing(board, console, 20), c.records) << c.what;
  }
}

// A list line of a five-digit record keeps the number whole and the line
// inside its window.
TEST(FlagSearch, FiveDigitRecordsStayInsideTheList) {
  // With 35 letters the line is exactly full: four columns and two spaces make 6, and 6 + 35 is
  // the 41 asked for. Five digits use up one of the spaces, 5 + 1 + 35, so no letter of the name
  // is lost.
  const std::string name(35, 'N');
  EXPECT_EQ(NumberedLine(12345, 4, name, 41), "12345 " + name);
  EXPECT_EQ(NumberedLine(1234, 4, name, 41), "1234  " + name);
  EXPECT_EQ(NumberedLine(7, 4, name, 41), "   7  " + name);
}

TEST(FlagSearch, MatchingUsesTheFirstXOfEachSet) {
  UserRecord user;
  user.SetFlag(1, 0x20);  // B6
  // With B6 as the user's one flag, ----XX-- fails because its first X is B5, while -----XX-
  // matches on B6 and its second X is not looked at. The X in set A does no harm there, since one
  // matching set is enough.
  struct Case {
    FlagPatterns patterns;
    bool matches;
  } cases[] = {
      {{"--------", "-----X--", "--------", "--------"}, true},
      {{"--------", "----XX--", "--------", "--------"}, false},
      {{"X-------", "-----XX-", "--------", "--------"}, true},
      {{"--------", "--------", "--------", "--------"}, false},
  };
  // Set B's pattern differs in each case, so it names the one that failed.
  for (const auto& c : cases) EXPECT_EQ(MatchesFlagPatterns(c.patterns, user), c.matches) << c.patterns[1];
}

}  // namespace
}  // namespace orv::test

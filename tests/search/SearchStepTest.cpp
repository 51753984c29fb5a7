/*
 * Tests stepping from the viewer through the users that the last search matched, Shift-F5 forwards
 * and Ctrl-F5 backwards, without opening the list again. A script makes a search, leaves its list
 * and menu with Esc and then presses the step keys; the viewer's title gives the record reached.
 * Steps start from the record shown, not from a place in the list, and wrap at both ends. A step
 * with nowhere to go beeps, keeps the record and gives the reason on row 24.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "search/SearchScripts.h"

namespace orv::test {
namespace {

const Key kShiftF5 = Ext(scan::kShiftF5), kCtrlF5 = Ext(scan::kCtrlF5);

// ANDERS is in records 1, 3 and 6.
void FillBoard(TestBoard& board) {
  board.users = {TestUser("Sysop Sam", 32000), TestUser("Jens Andersen"), TestUser("Kari Hansen"),
                 TestUser("anders ohlsen"),    TestUser("Per Lund"),      TestUser("Ola Nordmann"),
                 TestUser("Anders Berg")};
  // This is flag B5, which the flag search below looks for and should reach at record 4.
  board.users[4].SetFlag(1, 0x10);
  board.Write();
}

// A name search for `text` left with Esc in the list and in the menu: the
// viewer still shows the record it showed.
void SearchThenLeave(ScriptedConsole& console, char item, const std::string& text) {
  console.Press(Ext(scan::kF5)).Press(Letter(item)).Type(text).Press(kEnterKey).Press(kEscKey).Press(kEscKey);
}

TEST(SearchStep, ShiftF5AndCtrlF5StepThroughTheMatchesAndWrap) {
  // From record 4 the nearest matches are 6 after it and 3 before it. Shift-F5 goes to 6, and
  // Ctrl-F5 from there to 3 and then 1.
  const struct {
    const char* what;
    int start;  // the record shown before the search (moved to with the cursor)
    std::vector<Key> steps;
    std::vector<int> shown;  // after each step
  } cases[] = {
      {"forwards with the wrap", 0, {kShiftF5, kShiftF5, kShiftF5, kShiftF5}, {1, 3, 6, 1}},
      {"backwards with the wrap", 0, {kCtrlF5, kCtrlF5, kCtrlF5, kCtrlF5}, {6, 3, 1, 6}},
      {"from a user between two matches", 4, {kShiftF5, kCtrlF5, kCtrlF5}, {6, 3, 1}},
      {"from a match", 3, {kShiftF5, kCtrlF5}, {6, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    FillBoard(board);
    const BoardFilesUnchanged files(board);
    ScriptedConsole console;
    for (int i = 0; i < c.start; ++i) console.Press(Ext(scan::kDown));
    SearchThenLeave(console, 'n', "ANDERS");
    std::vector<int> shown;
    for (const Key& step : c.steps) {
      console.Press(step);
      console.Then([&](const Frame& f) { shown.push_back(CounterRecord(f)); });
    }
    console.Press(kEscKey);
    RunToExit(board, console);
    EXPECT_EQ(shown, c.shown);
    // Wrapping from 6 to 1 or back counts as a normal step and makes no beep.
    EXPECT_TRUE(std::ranges::find(console.sounds(), Signal::Beep) == console.sounds().end());
    files.Check(c.what);
  }
}

TEST(SearchStep, EverySearchIsTheLastSearch) {
  const struct {
    const char* what;
    // The flag keys begin with Enter, which moves from set A to B, and ----X marks B5. The
    // criteria keys pass the lower level by and type 20 as the upper one, which leaves out record
    // 0 with level 32000.
    std::vector<Key> search;
    int next;  // Shift-F5 from record 0
  } cases[] = {
      {"city", {Letter('c'), Letter('x')}, -1},  // no city holds X: none
      {"flags", {Letter('f'), kEnterKey, Letter('-'), Letter('-'), Letter('-'), Letter('-'), Letter('X'), kEscKey,
                 kEnterKey}, 4},
      {"criteria", {Letter('q'), kEnterKey, Letter('2'), Letter('0')}, 1},  // levels up to 20: not the sysop
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    FillBoard(board);
    ScriptedConsole console;
    console.Press(Ext(scan::kF5));
    for (const Key& k : c.search) console.Press(k);
    // The three searches start differently: criteria by Enter on the last field, city by Enter
    // after the text, flags by the Esc and Enter already among the keys.
    if (c.search[0] == Letter('q')) console.Press(Ext(scan::kEnd)).Press(kEnterKey);
    else if (c.search[0] == Letter('c')) console.Press(kEnterKey);
    if (c.next >= 0) console.Press(kEscKey);  // the list
    else console.Press(kEnterKey);            // message 28
    console.Press(kEscKey).Press(kShiftF5);
    int shown = -2;
    console.Then([&](const Frame& f) { shown = CounterRecord(f); });
    console.Press(kEscKey);
    RunToExit(board, console);
    // Without a match the step stays on record 0.
    EXPECT_EQ(shown, c.next < 0 ? 0 : c.next);
  }
}

TEST(SearchStep, NoOtherMatchOrNoSearchBeepsAndSaysSoOnRow24) {
  const struct {
    const char* what;
    bool search;
    const char* line;
  } cases[] = {
      {"only the user shown matches", true, "No other user matches the last search"},
      {"no search yet", false, "No search made yet: F5 finds users"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    FillBoard(board);
    ScriptedConsole console;
    console.Press(Ext(scan::kDown)).Press(Ext(scan::kDown));  // Kari Hansen
    if (c.search) SearchThenLeave(console, 'n', "kari");
    console.Press(kShiftF5);
    console.Then([&](const Frame& f) {
      EXPECT_EQ(CounterRecord(f), 2);
      EXPECT_NE(RowText(f, 24).find(c.line), std::string::npos) << RowText(f, 24);
    });
    console.Press(kCtrlF5);
    console.Then([&](const Frame& f) { EXPECT_EQ(CounterRecord(f), 2); });
    if (!c.search) {
      // A search made, the next step finds its user and the line goes.
      SearchThenLeave(console, 'n', "per");
      console.Press(kShiftF5);
      console.Then([&](const Frame& f) {
        EXPECT_EQ(CounterRecord(f), 4);
        EXPECT_EQ(RowText(f, 24).find(c.line), std::string::npos);
      });
    }
    console.Press(kEscKey);
    RunToExit(board, console);
    // One beep each for the Shift-F5 and Ctrl-F5 that go nowhere. The later step to Per Lund must
    // add none.
    EXPECT_EQ(std::ranges::count(console.sounds(), Signal::Beep), 2);
  }
}

}  // namespace
}  // namespace orv::test

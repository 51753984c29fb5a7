/*
 * Runs the criteria form through scripted keys and compares the users it lists with those a
 * predicate picks from the same table. The rows are written to a fresh board in order, so a row's
 * index is the record number the list must show. Checks added with Then look at the screen while a
 * RunToExit helper plays the script, so what they capture has to live until that call returns. The
 * other tests cover the form's refusals and leaving it with Esc.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "search/SearchScripts.h"

namespace orv::test {
namespace {

// A user as the criteria see it. The scripted console's today is 12-20-26.
struct Row {
  const char* name;
  std::uint16_t level;
  const char* lastDate;
  int days;  // since the last call, counted by hand (a call after today: 0)
  std::uint16_t times;
  std::uint8_t flagsA;
  const char* city;
};
// The levels 9, 10, 20 and 21 lie on and just outside the bounds 10 and 20 that the cases use, so
// an edge wrongly taken in or left out changes the result. A new row can change counts written out
// below, such as the 4 users for levels 9 to 20.
const Row kRows[] = {
    {"Sysop Sam", 32000, "12-20-26", 0, 500, 0x00, "Bergen, Norway"},
    {"Jens Andersen", 10, "12-19-26", 1, 0, 0x01, "Bergen, Norway"},
    {"Kari Hansen", 20, "12-10-26", 10, 5, 0x04, "Oslo"},
    {"anders ohlsen", 9, "11-20-26", 30, 5, 0x05, "Bergen, Norway"},
    {"Per Lund", 21, "12-21-26", 0, 65535, 0x00, "Bergen, Norway"},
    {"Ola Nordmann", 20, "01-01-25", 718, 4, 0x02, "Trondheim"},
};

void FillBoard(TestBoard& board) {
  board.users.clear();
  for (const Row& r : kRows) {
    UserRecord user = TestUser(r.name, r.level);
    user.SetLastDate(r.lastDate);
    user.SetTimes(r.times);
    user.SetFlag(0, r.flagsA);
    user.SetCity(r.city);
    board.users.push_back(user);
  }
  board.Write();
}

// The form's fields in order: level from, to; days from, to; times from,
// to; flag sets A to D; name or city.
using Fields = std::array<std::string, 11>;

// Letter q opens the form from the F5 menu. An empty text is passed by with Enter alone and sets
// no limit; the eleventh Enter, on the last field, starts the search.
void FillForm(ScriptedConsole& console, const Fields& fields) {
  console.Press(Ext(scan::kF5)).Press(Letter('q'));
  for (const std::string& text : fields) {
    if (!text.empty()) console.Type(text);
    console.Press(kEnterKey);
  }
}

TEST(CriteriaSearch, FindsTheUsersThatMeetEveryConditionGiven) {
  // Both ends belong to the range: 10 to 20 takes records 1, 2 and 5 (levels 10, 20 and 20) and
  // leaves out levels 9 and 21.
  const auto inRange = [](long v, long from, long to) { return v >= from && v <= to; };
  const struct {
    const char* what;
    Fields fields;
    std::function<bool(const Row&)> meets;  // the count made here, by hand
  } cases[] = {
      {"every field empty", {}, [](const Row&) { return true; }},
      {"levels with both edges", {"10", "20"}, [&](const Row& r) { return inRange(r.level, 10, 20); }},
      {"a lowest level only", {"21"}, [](const Row& r) { return r.level >= 21; }},
      {"a highest level only", {"", "9"}, [](const Row& r) { return r.level <= 9; }},
      {"days with both edges", {"", "", "1", "10"}, [&](const Row& r) { return inRange(r.days, 1, 10); }},
      {"no days: today's and a call after today", {"", "", "", "0"}, [](const Row& r) { return r.days == 0; }},
      {"times called at one value", {"", "", "", "", "5", "5"}, [](const Row& r) { return r.times == 5; }},
      {"times up to the highest", {"", "", "", "", "500", "65535"}, [](const Row& r) { return r.times >= 500; }},
      {"a flag and a text together", {"", "", "", "", "", "", "--X", "", "", "", "an"},
       [](const Row& r) { return (r.flagsA & 0x04) && std::string(r.name).find("an") != std::string::npos; }},
      {"the text in the city", {"", "", "", "", "", "", "", "", "", "", "OSLO"},
       [](const Row& r) { return std::string(r.city) == "Oslo"; }},
      {"level, times and a flag", {"9", "20", "", "", "0", "5", "x"},
       [&](const Row& r) { return inRange(r.level, 9, 20) && inRange(r.times, 0, 5) && (r.flagsA & 0x01); }},
      {"no one", {"100", "200"}, [](const Row&) { return false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> expected;
    for (int n = 0; n < static_cast<int>(std::size(kRows)); ++n) {
      if (c.meets(kRows[n])) expected.push_back(n);
    }
    TestBoard board;
    FillBoard(board);
    // Built after FillBoard has written the files and before the program starts, so that Check
    // compares the state around the run alone.
    const BoardFilesUnchanged files(board);
    ScriptedConsole console;
    FillForm(console, c.fields);
    // Nobody found means a message instead of a list: Enter closes it, Esc closes the menu, and
    // the helper's own Esc leaves the program.
    if (expected.empty()) {
      console.Then([](const Frame& f) { EXPECT_TRUE(Shows(f, "  ERROR #28  ")); });
      console.Press(kEnterKey).Press(kEscKey);
      RunToExitShowing(board, console);
    } else {
      console.Then([&](const Frame& f) {
        EXPECT_TRUE(Shows(f, "List of the " + std::to_string(expected.size()) + " found users"));
      });
      EXPECT_EQ(RunToExitListing(board, console, 5), expected);
    }
    files.Check(c.what);
  }
}

TEST(CriteriaSearch, TheFormItsLinesAndItsRefusals) {
  TestBoard board;
  FillBoard(board);
  ScriptedConsole console;
  console.Press(Ext(scan::kF5)).Press(Letter('q'));
  console.Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, "  Query by criteria  "));
    EXPECT_TRUE(Shows(f, "Security level   from"));
    EXPECT_TRUE(Shows(f, "Name or city"));
    EXPECT_TRUE(f.cursorVisible);
  });
  // A lower bound above the upper one is refused, and the field asked again.
  console.Type("20").Press(kEnterKey).Type("10").Press(Ext(scan::kEnd)).Press(kEnterKey);
  console.Then([](const Frame& f) { EXPECT_TRUE(Shows(f, "Security level: \"from\" is above \"to\"")); });
  console.Press(kEnterKey);
  // The edit is back in the lower bound. Clearing both bounds turns 20 to 10 into 9 to 70000,
  // which passes the order check and fails on the size of the level.
  console.Press(kCtrlBackspace).Type("9").Press(Ext(scan::kDown)).Press(kCtrlBackspace).Type("70000");
  console.Press(Ext(scan::kEnd)).Press(kEnterKey);
  console.Then([](const Frame& f) { EXPECT_TRUE(Shows(f, "Security level: at most 65535")); });
  // This time the upper bound is asked again; 20 in its place makes the range 9 to 20, which
  // records 1, 2, 3 and 5 meet.
  console.Press(kEnterKey).Press(kCtrlBackspace).Type("20").Press(Ext(scan::kEnd)).Press(kEnterKey);
  console.Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, "List of the 4 found users"));
    // Number, name, city, level, last call, times called.
    EXPECT_EQ(TextAt(f, 3, 5, 72), "    1  Jens Andersen             Bergen, Norway        10 12-19-26     0");
  });
  console.Press(kEscKey).Press(kEscKey);
  RunToExitShowing(board, console);
}

TEST(CriteriaSearch, EscLeavesWithoutSearching) {
  TestBoard board;
  FillBoard(board);
  ScriptedConsole console;
  // Esc comes with a level typed and the form unfinished; that lone limit must not start a search.
  console.Press(Ext(scan::kF5)).Press(Letter('q')).Type("10").Press(kEnterKey).Press(kEscKey);
  console.Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, "Query by criteria"));  // the menu again
    EXPECT_FALSE(Shows(f, "Scanning"));
  });
  console.Press(kEscKey);
  EXPECT_EQ(RunToExitShowing(board, console), 0);
}

}  // namespace
}  // namespace orv::test

/*
 * Opens the Top-10 menu with F10 in the running program and reads the four lists off the screen.
 * TopTenBoard supplies users with ties, zeros, a deleted user and a sysop with the highest
 * counters; ExpectList compares the title, the heading and all ten rows, with PlaceRow giving the
 * text of a row. A last test follows the menu bar through a list and the help.
 */
#include <gtest/gtest.h>

#include "reports/ReportBoards.h"
#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"
#include "support/WindowScripts.h"

namespace orv::test {
namespace {

const Key kF10 = Ext(scan::kF10);

// Takes the scan code from the character, so a scripted letter looks like a real key press.
Key Letter(char c) { return Key{static_cast<std::uint8_t>(c), ScanCodeOfChar(static_cast<std::uint8_t>(c))}; }

// The sysop's record leads every counter but is never listed; a deleted user
// takes part; three users share 50 calls; four of the extras drop out.
struct TopTenBoard : TestBoard {
  TopTenBoard() {
    users = {
        CountedUser("Sysop Sam", 32000, {9999, 0, 0, 9999, 9999, 9999}),
        CountedUser("Ann Berg", 10, {50, 0, 0, 0, 100, 5}),
        CountedUser("Bob Dahl", 10, {50, 0, 0, 0, 0, 0}),
        CountedUser("Gone User", 10, {70, 0, 0, 10, 0, 1}, true),
        CountedUser("Cid Eng", 10, {50, 0, 0, 20, 100, 5}),
        CountedUser("Dan Fossum", 10, {30, 0, 0, 0, 0, 5}),
    };
    // The extras have calls and nothing else, so they are missing from the other three lists. Five
    // named users and nine extras compete for ten places, which leaves out Extra 1 to Extra 4.
    for (std::uint16_t k = 1; k <= 9; ++k) users.push_back(CountedUser("Extra " + std::to_string(k), 10, {k}));
  }
};

struct Place {
  std::string name;
  int value;
};

// A place's row of the list window (row 6, column 11).
std::string PlaceRow(int i, const Place& p) {
  std::string value = std::to_string(p.value);
  return (i < 10 ? " " : "") + std::to_string(i) + " \xB3 " + p.name + std::string(35 - p.name.size(), ' ') +
         " \xB3 " + std::string(5 - value.size(), ' ') + value;
}

// `places` comes by value because it is filled up to ten here. Only as much of the heading row is
// compared as `heading` is long, so a caller can pass just its start.
void ExpectList(const Frame& f, const std::string& title, const std::string& heading, std::vector<Place> places) {
  EXPECT_NE(RowText(f, 6).find(title), std::string::npos) << RowText(f, 6);
  EXPECT_EQ(TextAt(f, 8, 16, static_cast<int>(heading.size())), heading);
  places.resize(10, Place{"<Empty>", 0});
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(TextAt(f, i + 9, 16, 48), PlaceRow(i, places[static_cast<std::size_t>(i - 1)])) << i;
  }
  EXPECT_NE(RowText(f, 22).find("\xB5 Press \x11\xC4\xD9 to return \xC6"), std::string::npos);
}

// Equal values keep the order of the records: Ann, Bob and Cid all have 50 calls and follow each
// other as records 1, 2 and 4. A value of 0 earns no place, so Bob is not among the message
// writers and the uploaders' list has eight empty places.
TEST(TopTen, EachListInStrictOrder) {
  const struct {
    char key;
    const char* title;
    const char* heading;
    std::vector<Place> places;
  } cases[] = {
      {'c', "\xB5 Top 10 Callers \xC6", "No   Name                                  Calls",
       {{"Gone User", 70}, {"Ann Berg", 50}, {"Bob Dahl", 50}, {"Cid Eng", 50}, {"Dan Fossum", 30},
        {"Extra 9", 9}, {"Extra 8", 8}, {"Extra 7", 7}, {"Extra 6", 6}, {"Extra 5", 5}}},
      {'m', "\xB5 Top 10 Message writers \xC6", "No   Name                                  Msg's",
       {{"Ann Berg", 5}, {"Cid Eng", 5}, {"Dan Fossum", 5}, {"Gone User", 1}}},
      {'u', "\xB5 Top 10 Uploaders \xC6", "No   Name                                   Kb.",
       {{"Cid Eng", 20}, {"Gone User", 10}}},
      {'d', "\xB5 Top 10 Downloaders \xC6", "No   Name                                   Kb.",
       {{"Ann Berg", 100}, {"Cid Eng", 100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    TopTenBoard board;
    board.Write();
    ScriptedConsole console;
    console.Press(kF10).Press(Letter(c.key));
    console.Then([&](const Frame& f) { ExpectList(f, c.title, c.heading, c.places); });
    // Enter closes the list, the first Esc the menu and the second the viewer.
    console.Press(kEnterKey).Press(kEscKey).Press(kEscKey);
    RunToExit(board, console);
  }
}

TEST(TopTen, OnlyTheSysopsRecordGivesEmptyPlaces) {
  TestBoard board;
  board.users = {CountedUser("Sysop Sam", 32000, {9999, 0, 0, 9999, 9999, 9999})};
  board.Write();
  ScriptedConsole console;
  console.Press(kF10).Press(Letter('c'));
  console.Then([](const Frame& f) { ExpectList(f, "Callers", "No", {}); });
  console.Press(kEnterKey).Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
}

// The menu keeps the item last chosen; F1 shows help and returns to the same
// item; "Return to viewer" leaves.
TEST(TopTen, MenuKeepsItsPlaceAndGivesHelp) {
  TopTenBoard board;
  board.Write();
  ScriptedConsole console;
  // The bar's colour is read from the configuration, so the test does not depend on the board's
  // colour set.
  const std::uint8_t bar = board.config.Col(Colour::MenuBar);
  console.Press(kF10);
  console.Then([&](const Frame& f) {
    EXPECT_EQ(TextAt(f, 7, 38, 10), "  Top-10  ");
    EXPECT_NE(RowText(f, 9).find("Callers"), std::string::npos);
    EXPECT_NE(RowText(f, 14).find("Return to viewer"), std::string::npos);
    EXPECT_EQ(f.at(9, 31).attr, bar);
  });
  console.Press(Letter('u')).Press(kEnterKey);
  // Callers is on row 9 and Uploaders two rows below; back from the list, the bar must be on row
  // 11 and not on the first item.
  console.Then([&](const Frame& f) { EXPECT_EQ(f.at(11, 31).attr, bar); });
  console.Press(Ext(scan::kF1));
  // The steps after the help go into the callback. 'r' closes the menu, so a single Esc is left to
  // end the program.
  ContinueAfterHelp(console, [&](ScriptedConsole& c) {
    c.Then([&](const Frame& f) { EXPECT_EQ(f.at(11, 31).attr, bar); });
    c.Press(Letter('r'));
    c.Then([](const Frame& f) { EXPECT_EQ(ScreenText(f).find("Top-10"), std::string::npos); });
    c.Press(kEscKey);
  });
  RunToExit(board, console);
}

}  // namespace
}  // namespace orv::test

// What the Pack items show before a pass: the bars beside the level and days
// inputs, the line that follows every key, and the count in the
// confirmation, each against a count made here from the users as written.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "maintenance/MaintenanceBoard.h"
#include "maintenance/RemovalPreview.h"
#include "tui/TextHelpers.h"

namespace orv::test {
namespace {

// The scripted console's today.
constexpr std::chrono::sys_days kToday = std::chrono::year{2026} / 12 / 20;

// The board date (MM-DD-YY) `days` before today; negative for a date after it.
std::string DaysAgo(int days) {
  const std::chrono::year_month_day d{kToday - std::chrono::days{days}};
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%02d", static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()),
                static_cast<int>(d.year()) % 100);
  return text;
}

// The line under the input, without the blanks that centre it.
std::string ShownLine(const Frame& f) {
  const std::string row = TextAt(f, 20, 15, 51);
  const auto first = row.find_first_not_of(' ');
  return first == std::string::npos ? "" : row.substr(first, row.find_last_not_of(' ') - first + 1);
}

std::string Line(long removes, long users, long noKill) {
  return "removes " + std::to_string(removes) + " of " + std::to_string(users) + " users (" +
         std::to_string(noKill) + " No-Kill kept)";
}

// A bar's row: the marker, the count, and the bar's length in cells.
struct BarRow {
  bool marked;
  long count;
  int cells;
  bool operator==(const BarRow&) const = default;
};
std::ostream& operator<<(std::ostream& out, const BarRow& b) {
  return out << (b.marked ? "marked " : "") << b.count << " users, " << b.cells << " cells";
}

BarRow BarAt(const Frame& f, int row, int column, int labelWidth, int width) {
  const int countAt = column + labelWidth + 3;
  int cells = 0;
  for (int c = countAt + 7; c < countAt + 7 + width; ++c) cells += f.at(row, c).ch == 0xDB ? 1 : 0;
  return {f.at(row, column).ch == 0x10, std::stol(TextAt(f, row, countAt, 6)), cells};
}

// Days since the last call of each user, a No-Kill user marked so: around
// the edge of every band, and two after today.
struct Absence {
  int days;
  bool noKill = false;
};
const std::vector<Absence> kAbsences = {
    {0},    {7},    {8},    {30},   {31},   {90},   {91},  {180},       {181},       {365},       {366},
    {730},  {731},  {1826}, {1827}, {9000}, {-1},   {-400}, {7, true},  {400, true}, {9000, true}, {-1, true},
};
// The bands' first and last days, the after-today band last.
const std::pair<int, int> kBandDays[] = {{0, 7},     {8, 30},     {31, 90},       {91, 180},  {181, 365},
                                         {366, 730}, {731, 1826}, {1827, 32767}, {-32768, -1}};

void WriteAbsenceBoard(TestBoard& board) {
  std::vector<BoardUser> users;
  for (const Absence& a : kAbsences) {
    users.push_back({"Absent " + std::to_string(a.days), 10, DaysAgo(a.days), a.noKill ? attrib::kNoKill : std::uint8_t{0}});
  }
  FillBoard(board, users);
  board.Write();
}

TEST(PackPreview, TheDaysBarsAndTheLineFollowEveryKeyAsCountedHere) {
  TestBoard board;
  WriteAbsenceBoard(board);
  const long users = static_cast<long>(kAbsences.size());
  // The users a limit removes, and the No-Kill users it reaches, counted here:
  // a last call after today is no absence.
  const auto expected = [&](long limit) {
    long removes = 0, noKill = 0;
    for (const Absence& a : kAbsences) {
      if (std::max(0, a.days) >= limit) ++(a.noKill ? noKill : removes);
    }
    return Line(removes, users, noKill);
  };
  std::vector<long> bandUsers;
  for (const auto& [first, last] : kBandDays) {
    long n = 0;
    for (const Absence& a : kAbsences) n += a.days >= first && a.days <= last ? 1 : 0;
    bandUsers.push_back(n);
  }
  const long largest = *std::max_element(bandUsers.begin(), bandUsers.end());
  ScriptedConsole console;
  console.Press(Ext(scan::kF7)).Press(Letter('t'));
  // Each limit typed over the last, key by key: the line after every key.
  for (const char* typed : {"0", "7", "8", "30", "31", "365", "366", "1826", "1827", "32767"}) {
    console.Press(Ext(scan::kCtrlLeft)).Press(kCtrlBackspace);
    std::string field;
    for (const char* c = typed; *c != '\0'; ++c) {
      field += *c;
      console.Type(std::string(1, *c));
      const long limit = std::stol(field);
      console.Then([&, limit](const Frame& f) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(ShownLine(f), expected(limit));
        for (int band = 0; band < 9; ++band) {
          SCOPED_TRACE(band);
          const bool marked = band < 8 && limit >= kBandDays[band].first && limit <= kBandDays[band].second;
          const long n = bandUsers[static_cast<std::size_t>(band)];
          const int cells = n == 0 ? 0 : static_cast<int>((n * 34 + largest - 1) / largest);
          EXPECT_EQ(BarAt(f, 2 + band, 12, 12, 34), (BarRow{marked, n, cells}));
        }
      });
    }
  }
  console.Press(Ext(scan::kCtrlLeft)).Press(kCtrlBackspace);
  console.Then([](const Frame& f) { EXPECT_EQ(ShownLine(f), "a number of days, 0 to 32767"); });
  console.Type("365").Press(kEnterKey);
  console.Then([&](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("Are you sure that you want to do this?"), std::string::npos);
    EXPECT_NE(ScreenText(f).find(expected(365)), std::string::npos) << ScreenText(f);
  });
  console.Press(Letter('n')).Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
}

// The largest band fills the bar; a band of one user still shows a cell.
TEST(PackPreview, BarsAreScaledToTheLargest) {
  const struct {
    long count, largest;
    int cells;
  } cases[] = {{0, 10, 0}, {1, 10, 4}, {1, 1000, 1}, {5, 10, 17}, {10, 10, 34}, {0, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(BarCells(c.count, c.largest, 34), c.cells) << c.count << "/" << c.largest;
}

TEST(PackPreview, TheLevelsInUseAndTheLineForTheTypedLevel) {
  // Level 10 + i held by i + 1 users, for 17 levels; every third user No-Kill.
  TestBoard board;
  std::vector<BoardUser> users;
  for (int i = 0; i < 17; ++i) {
    for (int n = 0; n <= i; ++n) {
      users.push_back({"User", static_cast<std::uint16_t>(10 + i), "12-19-26",
                       users.size() % 3 == 2 ? attrib::kNoKill : std::uint8_t{0}});
    }
  }
  FillBoard(board, users);
  board.Write();
  const auto expected = [&](long level) {
    long removes = 0, noKill = 0;
    for (const BoardUser& u : users) {
      if (u.level <= level) ++(u.attrib & attrib::kNoKill ? noKill : removes);
    }
    return Line(removes, static_cast<long>(users.size()), noKill);
  };
  ScriptedConsole console;
  console.Press(Ext(scan::kF7)).Press(Letter('p')).Then([&](const Frame& f) { EXPECT_EQ(ShownLine(f), expected(0)); });
  console.Type("1").Then([&](const Frame& f) { EXPECT_EQ(ShownLine(f), expected(1)); });
  console.Type("8").Then([&](const Frame& f) {
    EXPECT_EQ(ShownLine(f), expected(18));
    // Levels 12 .. 26 (the 15 with most users) in level order, down the
    // first column and on in the second; 10 and 11 together at the end.
    for (int i = 0; i < 16; ++i) {
      SCOPED_TRACE(i);
      const int row = 2 + i % 8, column = i < 8 ? 4 : 41;
      const long n = i < 15 ? i + 3 : 1 + 2;
      EXPECT_EQ(TextAt(f, row, column + 2, 5), i < 15 ? RightAligned(12 + i, 5) : std::string("other"));
      EXPECT_EQ(BarAt(f, row, column, 5, 20), (BarRow{i < 15 && 12 + i <= 18, n, static_cast<int>((n * 20 + 16) / 17)}));
    }
  });
  console.Press(kEnterKey).Then([&](const Frame& f) {
    EXPECT_NE(ScreenText(f).find(expected(18)), std::string::npos) << ScreenText(f);
  });
  console.Press(Letter('n')).Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
}

TEST(PackPreview, TheMarkedUsersConfirmationSaysHowManyGo) {
  TestBoard board;
  FillBoard(board, {{"Sysop Sam", 32000}, {"Marked Mary", 10, "12-19-26", attrib::kDeleted},
                    {"Marked But No-Kill", 10, "12-19-26", attrib::kDeleted | attrib::kNoKill}, {"Plain Paul"}});
  board.Write();
  ScriptedConsole console;
  console.Press(Ext(scan::kF7)).Press(Letter('m')).Then([](const Frame& f) {
    EXPECT_EQ(TextAt(f, 10, 21, 38), "Are you sure that you want to do this?");
    EXPECT_EQ(TextAt(f, 11, 21, 38), " removes 1 of 4 users (1 No-Kill kept)");
    EXPECT_EQ(TextAt(f, 13, 33, 14), "  Yes     No  ");
  });
  console.Press(Letter('n')).Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
}

// The counts are those of the reading when the item was chosen: a change the
// board makes while the sysop types does not move them; the pass reads the
// file again and reports what it removed itself.
TEST(PackPreview, TypingCountsFromTheOneReadingThePassCountsItsOwn) {
  TestBoard board;
  FillBoard(board, {{"Sysop Sam", 32000}, {"Level Ten", 10}, {"Level Eleven", 11}});
  board.Write();
  ScriptedConsole console;
  console.Press(Ext(scan::kF7)).Press(Letter('p'));
  console.Then([&](const Frame&) {
    board.users[2].SetSecLvl(20);
    board.Write();
  });
  console.Type("1").Type("1").Then([](const Frame& f) { EXPECT_EQ(ShownLine(f), Line(2, 3, 0)); });
  console.Press(kEnterKey).Then([](const Frame& f) {
    EXPECT_NE(ScreenText(f).find(Line(2, 3, 0)), std::string::npos);
  });
  console.Press(kEnterKey).Then([](const Frame& f) {
    EXPECT_NE(ScreenText(f).find(RightAligned(1, 12) + " users has been deleted from your userfile"),
              std::string::npos)
        << ScreenText(f);
  });
  console.Press(kEnterKey).Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
  EXPECT_EQ(board.ReadUser(1).Name(), "Level Eleven") << "the pass kept the user the board raised meanwhile";
}

}  // namespace
}  // namespace orv::test

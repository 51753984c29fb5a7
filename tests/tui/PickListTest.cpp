#include <gtest/gtest.h>

#include "support/Keys.h"
#include "support/Screens.h"
#include "support/ScriptedConsole.h"
#include "tui/PickList.h"
#include "tui/TextHelpers.h"

namespace orv::test {
namespace {

// The two must differ, because Read finds the bar by its attribute.
constexpr std::uint8_t kText = 0x30, kBar = 0x0E;
// The list window: frame at rows 2 and 2 + height - 1, columns 3 and 78.
constexpr int kRow = 2, kColumn = 3, kWidth = 76;

// Always ten characters for the numbers used here, such as Item 00001, which is the width Read
// compares.
std::string ItemText(int i) { return "Item " + PadLeft(LongToStr(i), 5, '0'); }

// Items 1..n standing for records 1000 + index, so a test can tell the
// index from the record.
PickItems Items(int n) {
  PickItems items;
  for (int i = 1; i <= n; ++i) items.Add(ItemText(i), 1000 + i);
  return items;
}

struct Shown {
  std::string top;  // the text on the first interior row
  // Counts from 1 below the top of the frame; 0 means no row had the bar's attribute.
  int barRow = 0;   // interior row of the bar
};

// Input in a list of a hundred items in eighteen rows, then Enter.
struct PickCase {
  const char* what;
  std::vector<Key> input;
  int item, top, barRow;  // the bar's place before the Enter that picks
};

class PickListTest : public ::testing::Test {
 protected:
  void Open(int height) {
    ui.windows.OpenWindow(BoxSpec{.row = kRow,
                                  .column = kColumn,
                                  .height = height,
                                  .width = kWidth,
                                  .textAttr = kText,
                                  .frameAttr = 0x3B,
                                  .frameStyle = 1});
    height_ = height;
  }
  Shown Read(const Frame& f) const {
    Shown s;
    s.top = TextAt(f, kRow + 1, kColumn + 2, 10);
    for (int r = 1; r <= height_ - 2; ++r) {
      if (f.at(kRow + r, kColumn + 1).attr == kBar) s.barRow = r;
    }
    return s;
  }
  // Presses the keys, notes the screen, then Enter.
  int PickAfter(const PickItems& items, const std::vector<Key>& keys, Shown& shown) {
    for (const Key& k : keys) console.Press(k);
    console.Then([&](const Frame& f) { shown = Read(f); }).Press(kEnterKey);
    return PickList(ui, items, 1, kBar);
  }
  void ExpectPicks(const std::vector<PickCase>& cases) {
    Open(20);
    const PickItems items = Items(100);
    for (const PickCase& c : cases) {
      Shown shown;
      EXPECT_EQ(PickAfter(items, c.input, shown), c.item) << c.what;
      EXPECT_EQ(shown.top, ItemText(c.top)) << c.what;
      EXPECT_EQ(shown.barRow, c.barRow) << c.what;
      EXPECT_TRUE(console.scriptDone()) << c.what;
    }
  }
  ScriptedConsole console;
  Tui ui{console};
  int height_ = 0;
};

std::vector<Key> Times(int n, Key k) { return std::vector<Key>(static_cast<std::size_t>(n), k); }
// Takes the first list by value and adds to that copy, so the caller's list stays as it was.
std::vector<Key> Then(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(PickListTest, PagingAHundredTextsInEighteenRows) {
  const Key down = Ext(scan::kDown), up = Ext(scan::kUp), pgDn = Ext(scan::kPgDn), pgUp = Ext(scan::kPgUp),
            home = Ext(scan::kHome), end = Ext(scan::kEnd);
  ExpectPicks({
      {"Enter at once", {}, 1, 1, 1},
      {"PgDn from the first row goes to the bottom row", {pgDn}, 18, 1, 18},
      {"a second PgDn shows the next page", {pgDn, pgDn}, 36, 19, 18},
      {"PgDn at the end of the list stops on the last item", Times(6, pgDn), 100, 91, 10},
      {"PgDn inside the page", {down, down, down, pgDn}, 18, 1, 18},
      {"End", {end}, 100, 83, 18},
      {"Home after End", {end, home}, 1, 1, 1},
      {"PgUp from the bottom row goes to the top row", {end, pgUp}, 83, 83, 1},
      {"PgUp from the top row shows the page before", {end, pgUp, pgUp}, 65, 65, 1},
      {"PgUp stops on the first item", {pgDn, pgDn, up, up, up, up, up, up, pgUp, pgUp, pgUp}, 1, 1, 1},
      {"down past the bottom row scrolls", Times(18, down), 19, 2, 18},
      {"up past the top row scrolls", Then({end, pgUp}, {up}), 82, 82, 1},
      {"up on the first item stays", {up}, 1, 1, 1},
      {"down on the last item stays", {end, down}, 100, 83, 18},
      {"other keys change nothing", {Key{'x', 0x2D}, Ext(scan::kF1)}, 1, 1, 1},
  });
}

// The lines on rows 3..20 between columns 4 and 77: a click moves the bar
// to its line, a click on the bar picks; the wheel moves three lines.
TEST_F(PickListTest, ClicksAndTheWheel) {
  ExpectPicks({
      {"a click moves the bar", {LeftPress(7, 10), LeftRelease(7, 10)}, 5, 1, 5},
      {"the wheel moves three lines", {WheelDown(10, 10), WheelDown(10, 10), WheelUp(10, 10)}, 4, 1, 4},
      {"the wheel scrolls past the bottom row", Times(7, WheelDown(10, 10)), 22, 5, 18},
      {"a click after scrolling", Then(Times(7, WheelDown(10, 10)), {LeftPress(3, 50)}), 5, 5, 1},
      {"the frame and outside move nothing",
       {LeftPress(2, 10), LeftPress(7, 3), LeftPress(7, 78), LeftPress(24, 10)}, 1, 1, 1},
  });
  // A second click on the bar picks, as does a click on the bar at once.
  const PickItems items = Items(100);
  console.Press(LeftPress(7, 10)).Press(LeftRelease(7, 10)).Press(LeftPress(7, 40));
  EXPECT_EQ(PickList(ui, items, 1, kBar), 5);
  console.Press(LeftPress(3, 4));
  EXPECT_EQ(PickList(ui, items, 1, kBar), 1);
  EXPECT_TRUE(console.scriptDone());
}

// A click below the last line of a short list picks nothing.
TEST_F(PickListTest, AClickBelowTheLastLineIsNothing) {
  Open(12);
  const PickItems items = Items(3);
  console.Press(LeftPress(kRow + 5, 10)).Press(LeftPress(kRow + 3, 10)).Press(LeftPress(kRow + 3, 10));
  EXPECT_EQ(PickList(ui, items, 1, kBar), 3);
}

TEST_F(PickListTest, ArrowsAndScrollBarOnTheRightFrame) {
  Open(20);
  const PickItems items = Items(100);
  const int column = kColumn + kWidth - 1;
  console.Then([&](const Frame& f) {
    // The arrows stand on the second and the last but one of the 18 inner rows, which leaves rows
    // 3 to 16 for the track. The first and last rows keep the plain frame.
    EXPECT_EQ(f.at(kRow + 2, column).ch, 0x18);
    EXPECT_EQ(f.at(kRow + 2, column).attr, kBar);
    EXPECT_EQ(f.at(kRow + 17, column).ch, 0x19);
    EXPECT_EQ(f.at(kRow + 3, column).ch, 0xB2);   // the thumb on the first item, below the up arrow
    EXPECT_EQ(f.at(kRow + 16, column).ch, 0xB0);  // the track ends above the down arrow
    EXPECT_EQ(f.at(kRow + 1, column).ch, 0xB3);
  });
  console.Press(Ext(scan::kEnd));
  console.Then([&](const Frame& f) {
    EXPECT_EQ(f.at(kRow + 16, column).ch, 0xB2);  // the thumb at the end of the track
    EXPECT_EQ(f.at(kRow + 3, column).ch, 0xB0);
    EXPECT_EQ(TextAt(f, kRow + 18, kColumn + 2, 10), ItemText(100));
    EXPECT_EQ(f.at(kRow + 18, kColumn + 2).attr, kBar);
  });
  // Ends the list without a pick, even though the bar is on item 100.
  console.Press(kEscKey);
  EXPECT_EQ(PickList(ui, items, 1, kBar), 0);
}

TEST_F(PickListTest, AShortListHasNoArrows) {
  Open(12);  // ten interior rows
  const PickItems items = Items(3);
  // Taken with the window open but no list drawn, to show that the right frame is left untouched.
  const Frame empty = ui.screen.frame();
  Shown shown;
  // Queued before the keys that PickAfter adds, so it sees the list as first drawn.
  console.Then([&](const Frame& f) {
    for (int row = kRow; row < kRow + 12; ++row)
      EXPECT_EQ(f.at(row, kColumn + kWidth - 1), empty.at(row, kColumn + kWidth - 1));
    // The row below the third and last item.
    EXPECT_EQ(TextAt(f, kRow + 4, kColumn + 1, 10), std::string(10, ' '));
  });
  EXPECT_EQ(PickAfter(items, {Ext(scan::kEnd)}, shown), 3);
  EXPECT_EQ(shown.barRow, 3);
  EXPECT_EQ(shown.top, ItemText(1));
  EXPECT_EQ(PickAfter(items, {Ext(scan::kPgDn)}, shown), 3);
  EXPECT_EQ(shown.barRow, 3);
  EXPECT_EQ(PickAfter(items, {Ext(scan::kEnd), Ext(scan::kHome)}, shown), 1);
  EXPECT_EQ(shown.barRow, 1);
}

// Every record a board can hold: the list opens on its first page and a
// pick leads to the record kept beside the text.
TEST_F(PickListTest, ThirtyTwoThousandLinesKeepTheirRecords) {
  Open(23);
  PickItems items;
  // Records start at 0 and items at 1, so item n holds record n - 1. The width of 3 is a minimum:
  // longer numbers come out whole.
  for (int record = 0; record < 32768; ++record) items.Add(RightAligned(record, 3) + "  User", record);
  Shown shown;
  const int picked = PickAfter(items, {Ext(scan::kEnd), Ext(scan::kUp), Ext(scan::kPgUp)}, shown);
  // The window has 21 rows. End shows 32748 to 32768, Up goes to 32767 in row 20, and PgUp takes
  // the bar to the top row, item 32748.
  EXPECT_EQ(picked, 32768 - 20);
  EXPECT_EQ(items.Record(picked), 32747);
  EXPECT_EQ(items.Text(picked), "32747  User");
  EXPECT_EQ(shown.barRow, 1);
}

TEST_F(PickListTest, NoItemsReturnsZeroWithoutAKey) {
  Open(20);
  // No key is queued, so the list has to return without asking for one.
  EXPECT_EQ(PickList(ui, PickItems{}, 1, kBar), 0);
}

}  // namespace
}  // namespace orv::test

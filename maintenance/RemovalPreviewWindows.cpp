/*
 * Draws a live preview of what a removal limit would take: a bar chart of the users and one line
 * with the count. The constructor opens the windows and then calls Follow, so the first picture
 * and each later one come by the same path. The tally supplies the figures and is held by
 * reference, so it must outlive the object; a new limit changes only the marks and the line. When
 * the tally has a reason for being unreadable, the chart is left out and the line shows that
 * reason.
 */
#include "maintenance/RemovalPreviewWindows.h"

#include <algorithm>

#include "tui/TextHelpers.h"

namespace orv {

namespace {

constexpr char kBlock = '\xDB';
constexpr const char* kMarker = "\x10";
// The longest text the confirmation's window takes.
constexpr std::size_t kConfirmationWidth = 60;

// Above the days input (row 13): the nine bands, one a row.
constexpr BoxSpec kDayBarsBox{.row = 1, .column = 11, .height = 11, .width = 60};
// A row takes 2 cells for the marker and a space, the label, a space, 6 for the count, a space and
// the bar: 2 + 12 + 1 + 6 + 1 + 34 = 56 of the 58 inside the frame.
constexpr int kDayLabelWidth = 12, kDayBarWidth = 34;
// Above the level input (row 12): fifteen levels and the rest, in two columns.
constexpr BoxSpec kLevelBarsBox{.row = 1, .column = 3, .height = 10, .width = 76};
// A row is 2 + 5 + 1 + 6 + 1 + 20 = 35 cells, which leaves a gap of 2 in a column of 37. Two
// columns fill the 74 cells inside the frame exactly, so widening a label or bar means checking
// both sums.
constexpr int kLevelRows = 8, kLevelColumnWidth = 37, kLevelLabelWidth = 5, kLevelBarWidth = 20;
// Below both inputs.
constexpr BoxSpec kLineBox{.row = 19, .column = 14, .height = 3, .width = 53};

// The boxes are compile-time constants, while the colours come from the session, so they are
// filled in on a copy.
BoxSpec Coloured(const Session& s, BoxSpec box) {
  box.textAttr = s.Col(Colour::DialogText);
  box.frameAttr = s.Col(Colour::WindowFrame);
  box.frameStyle = kDoubleTopFrame;
  return box;
}

// The first screen row and column inside a box.
int InsideRow(const BoxSpec& box) { return box.row + 1; }
int InsideColumn(const BoxSpec& box) { return box.column + 1; }
int InsideWidth(const BoxSpec& box) { return box.width - 2; }

std::string Cut(const std::string& text, std::size_t width) { return text.substr(0, std::min(text.size(), width)); }

}  // namespace

RemovalPreviewWindows::RemovalPreviewWindows(Session& s, const UserTally& tally, PackItem item,
                                             std::optional<long> limit)
    : s_(s), tally_(tally), item_(item), levels_(item == PackItem::ByLevel ? tally.Levels() : LevelBars{}) {
  WindowStack& w = s.ui.windows;
  // Without a chart bars_ stays empty, and Follow stops after the line.
  if (tally.Unreadable().empty()) {
    const bool days = item == PackItem::ByDays;
    bars_.emplace(ScopedWindow::Plain(w, Coloured(s, days ? kDayBarsBox : kLevelBarsBox)));
    w.WriteTitle(2, s.Col(Colour::WindowTitle),
                 days ? "\xB4 Users by days since their last call \xC3" : "\xB4 Users by security level \xC3");
  }
  line_.emplace(ScopedWindow::Plain(w, Coloured(s, kLineBox)));
  Follow(limit);
}

void RemovalPreviewWindows::Follow(std::optional<long> limit) {
  std::string line;
  if (!tally_.Unreadable().empty()) {
    line = tally_.Unreadable();
  } else if (limit) {
    line = RemovalLine(tally_.Count(item_, *limit));
  } else {
    line = item_ == PackItem::ByDays ? "a number of days, 0 to 32767" : "a level, 0 to 65535";
  }
  const int width = InsideWidth(kLineBox);
  const std::string shown = Cut(line, static_cast<std::size_t>(width));
  // Cut has kept the text within the width, so this unsigned subtraction cannot wrap. A text of 30
  // in the 51 cells gets (51 - 30) / 2 = 10 spaces before it; padding the rest wipes what a longer
  // line left behind.
  const std::size_t left = (static_cast<std::size_t>(width) - shown.size()) / 2;
  s_.ui.screen.WriteAt(InsideRow(kLineBox), InsideColumn(kLineBox), PadRight(std::string(left, ' ') + shown, width),
                       s_.Col(Colour::DialogText));
  if (!bars_) return;
  if (item_ == PackItem::ByDays) DrawDayBars(limit);
  else DrawLevelBars(limit);
}

void RemovalPreviewWindows::DrawDayBars(std::optional<long> limit) {
  const auto& counts = tally_.DayCounts();
  const long largest = *std::max_element(counts.begin(), counts.end());
  // No band has the number -1, so without a limit none is marked. With one, only the band the
  // limit falls in is marked, not those beyond it.
  const int marked = limit ? DayBandOf(*limit) : -1;
  for (int band = 0; band < kDayBands; ++band) {
    DrawBar(InsideRow(kDayBarsBox) + band, InsideColumn(kDayBarsBox), band == marked,
            PadRight(DayBands()[static_cast<std::size_t>(band)].label, kDayLabelWidth),
            counts[static_cast<std::size_t>(band)], largest, kDayBarWidth);
  }
}

void RemovalPreviewWindows::DrawLevelBars(std::optional<long> limit) {
  // Starting from the combined rest puts its bar on the same scale as the levels'.
  long largest = levels_.otherUsers;
  for (const LevelUsers& l : levels_.shown) largest = std::max(largest, l.users);
  const auto place = [&](std::size_t entry, bool marked, const std::string& label, long users) {
    // Entries run down the first column, then the second: entry 10 lands in row 10 % 8 = 2,
    // counted from 0, and 10 / 8 * 37 = 37 cells to the right.
    const int row = InsideRow(kLevelBarsBox) + static_cast<int>(entry) % kLevelRows;
    const int column = InsideColumn(kLevelBarsBox) + static_cast<int>(entry) / kLevelRows * kLevelColumnWidth;
    DrawBar(row, column, marked, label, users, largest, kLevelBarWidth);
  };
  for (std::size_t i = 0; i < levels_.shown.size(); ++i) {
    const LevelUsers& l = levels_.shown[i];
    place(i, limit && l.level <= *limit, RightAligned(l.level, kLevelLabelWidth), l.users);
  }
  // The rest stands for several levels at once, so it carries no mark whatever the limit.
  if (levels_.otherLevels > 0) place(levels_.shown.size(), false, "other", levels_.otherUsers);
}

void RemovalPreviewWindows::DrawBar(int row, int column, bool marked, const std::string& label, long count,
                                    long largest, int width) {
  // The cells must lie between 0 and width, since the blanks after the bar are counted as width -
  // cells.
  const int cells = BarCells(count, largest, width);
  const std::string text = std::string(marked ? kMarker : " ") + " " + label + " " + RightAligned(count, 6) + " " +
                           std::string(static_cast<std::size_t>(cells), kBlock) +
                           std::string(static_cast<std::size_t>(width - cells), ' ');
  s_.ui.screen.WriteAt(row, column, text, s_.Col(marked ? Colour::List : Colour::DialogText));
}

std::string ConfirmationLine(const UserTally& tally, PackItem item, long limit) {
  if (!tally.Unreadable().empty()) return Cut(tally.Unreadable(), kConfirmationWidth);
  return RemovalLine(tally.Count(item, limit));
}

}  // namespace orv

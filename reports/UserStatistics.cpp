#include "reports/UserStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "reports/UserTotals.h"
#include "session/ReportWindow.h"
#include "session/Session.h"
#include "tui/Dialogs.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

const std::string kTitle = "\xB4 User Statistics \xC3";
// The levels window starts at row 2 and lists this many levels at most; the
// window needs this many rows besides its levels (frame, headings above, a
// blank row below), and one more for the line of infinity signs that stands
// for the levels not listed. At the most it ends on row 25, its margin and
// shadow beyond the screen: the levels come before the decoration.
constexpr int kLevelsWindowRow = 2, kMostLevelsShown = 15, kLevelsWindowFrameRows = 8;
constexpr int kFirstLevelRow = 6;

// part / basis; 0 when there is no basis, so a board without active users
// shows 0 rather than dividing by zero.
double Ratio(std::uint32_t part, std::uint32_t basis) {
  return basis == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(basis);
}
double Percent(std::uint32_t part, std::uint32_t basis) { return Ratio(part, basis) * 100.0; }

// The value with that many decimals, rounded half away from zero,
// right-aligned in width (a longer text is kept whole).
std::string Fixed(double value, int width, int decimals) {
  const double scale = std::pow(10.0, decimals);
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, std::round(value * scale) / scale);
  return text;
}

// Writes at (column, row) of the window's inside in the attribute; the
// cursor stays behind the text for the next write.
void Put(WindowStack& w, int row, int column, std::uint8_t attr, const std::string& text) {
  w.MoveCursor(row, column);
  w.SetTextAttr(attr);
  w.Write(text);
}
void PutOn(WindowStack& w, std::uint8_t attr, const std::string& text) {
  w.SetTextAttr(attr);
  w.Write(text);
}

ReportBox StatisticsWindow(int row, int column, int height, int width) {
  return ReportBox{.row = row, .column = column, .height = height, .width = width, .title = kTitle,
                   .frameStyle = kDoubleSidedFrame};
}

void WriteTotalsPage(Session& s, const UserTotals& t) {
  WindowStack& w = s.ui.windows;
  const std::uint8_t info = s.Col(Colour::InfoText), text = s.Col(Colour::DialogText), list = s.Col(Colour::List);
  const std::uint32_t basis = t.activeUsers;
  Put(w, 2, 1, info, "  The following information has been calculated on the");
  Put(w, 3, 1, info, "  basis of ");
  PutOn(w, list, LongToStr(basis));
  PutOn(w, text, " active users:");
  Put(w, 4, 33, text, "Total");
  Put(w, 4, 47, text, "Average");
  Put(w, 5, 29, text, " " + Replicate('\xC4', 11) + "   " + Replicate('\xC4', 13));
  const struct {
    const char* label;
    std::uint32_t total;
    int decimals;
  } rows[] = {
      {"Number of uploads         : ", t.uploads, 2},
      {"  -    of downloads       : ", t.downloads, 2},
      {"Amount uploaded           :         Kb.           Kb.", t.uploadedKb, 0},
      {"  -    downloaded         :         Kb.           Kb.", t.downloadedKb, 0},
      {"Number of connects        : ", t.connects, 0},
      {"  -    of messages posted : ", t.messagesPosted, 0},
  };
  int row = 6;
  for (const auto& r : rows) {
    Put(w, row, 3, text, r.label);
    Put(w, row, 31, list, RightAligned(r.total, 7));
    Put(w, row, 46, list, Fixed(Ratio(r.total, basis), 6, r.decimals));
    ++row;
  }
  Put(w, 13, 1, text, " ");
  PutOn(w, list, LongToStr(t.calledMoreThanOnce));
  PutOn(w, text, " (");
  PutOn(w, list, Fixed(Percent(t.calledMoreThanOnce, basis), 3, 2));
  PutOn(w, text, "%) users have called more than once.");
}

void ShowLevelsPage(Session& s, const UserTotals& t) {
  WindowStack& w = s.ui.windows;
  const std::uint8_t text = s.Col(Colour::DialogText), list = s.Col(Colour::List);
  const int levels = static_cast<int>(t.levels.size());
  const bool cut = levels > kMostLevelsShown;
  const int shown = std::min(levels, kMostLevelsShown);
  const int height = shown + kLevelsWindowFrameRows + (cut ? 1 : 0);
  ReportWindow window(s, StatisticsWindow(kLevelsWindowRow, 15, height, 50));
  w.WriteCentred(2, "The following userlevels are in use:");
  Put(w, 4, 1, text, "        Level     Number     Percentage");
  Put(w, 5, 1, text, "       ~~~~~~~   ~~~~~~~~   ~~~~~~~~~~~~");
  for (int i = 0; i < shown; ++i) {
    const LevelCount& l = t.levels[static_cast<std::size_t>(i)];
    Put(w, kFirstLevelRow + i, 1, list,
        RightAligned(l.level, 13) + RightAligned(static_cast<long>(l.users), 10) + " " +
            Fixed(Percent(l.users, t.activeUsers), 12, 2));
    PutOn(w, text, "%");
  }
  if (cut) Put(w, kFirstLevelRow + shown, 1, text, Replicate(' ', 12) + "\xEC         \xEC            \xEC");
  window.BottomTitle(std::string("\xB4  Press ") + kEnterGlyph + " to return  \xC3");
  window.WaitEnterOrEsc(HelpTopic::Statistics);
}

}  // namespace

CommandResult ShowUserStatistics(Session& s) {
  WindowStack& w = s.ui.windows;
  ReportWindow window(s, StatisticsWindow(4, 11, 16, 60));
  ScopedWindow working = ShowWorking(s.ui);
  const UserTotals totals = CountUsers(s.board.users());
  working.Close();
  WriteTotalsPage(s, totals);
  window.BottomTitle(std::string("\xB4  Press ") + kEnterGlyph + " for more  \xC3");
  const std::uint8_t key = window.WaitEnterOrEsc(HelpTopic::Statistics);
  window.Close();
  if (key == 13) ShowLevelsPage(s, totals);
  w.SetTextAttr(s.Col(Colour::Value));
  return CommandResult::SameRecord();
}

}  // namespace orv

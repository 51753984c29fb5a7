/*
 * Shows the last-read pointers of the current user as a table that scrolls under the keyboard. The
 * position is a single number, the table line shown at the top, counted from 1. Each key moves it
 * within its limits and the visible part is then drawn again from the record in memory. The
 * window's current text attribute carries the background from one drawing to the next.
 */
#include "screens/LastReadInfo.h"

#include <algorithm>

#include "screens/RecordScreen.h"
#include "tui/Keyboard.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

constexpr int kEntriesPerLine = 5;
constexpr int kLines = LastReadRecord::kBoards / kEntriesPerLine;
constexpr int kVisibleLines = 17;
constexpr int kLastTop = kLines - kVisibleLines + 1;
// Less than the 17 visible lines, so five lines of the old page stay in view.
constexpr int kPageLines = 12;
constexpr int kBlack = 0, kRed = 4;

// The attribute with another foreground colour, its background kept.
std::uint8_t WithForeground(std::uint8_t attr, int foreground) {
  // The mask keeps the three background bits and drops the old foreground together with the top
  // bit: 0x70 with red gives 0x74.
  return static_cast<std::uint8_t>((attr & 0x70) | foreground);
}

// Lines top .. top + 16 at window rows 2 .. 18, in the current attribute's
// background: board numbers in black, their pointers in red.
void DrawLines(WindowStack& w, const LastReadRecord& lastRead, int top) {
  for (int i = 0; i < kVisibleLines; ++i) {
    w.MoveCursor(i + 2, 1);
    for (int e = 1; e <= kEntriesPerLine; ++e) {
      // Boards count from 1 and run along the line: top 1 starts at board 1, and with top 24 the
      // last entry is 5 * (24 + 16 - 1) + 5 = 200.
      const int board = kEntriesPerLine * (top + i - 1) + e;
      w.Write(RightAligned(board, 6) + " : ");
      w.SetTextAttr(WithForeground(w.TextAttr(), kRed));
      w.Write(RightAligned(lastRead.Entry(board), 5));
      w.SetTextAttr(WithForeground(w.TextAttr(), kBlack));
    }
  }
}

// Tells which keys call for a redraw. Enter counts although it leaves the top line where it is.
bool MovesTheTable(const Key& key) {
  if (key.ch != 0) return key.ch == 13;
  switch (key.scan) {
    case scan::kHome:
    case scan::kUp:
    case scan::kPgUp:
    case scan::kEnd:
    case scan::kDown:
    case scan::kPgDn: return true;
    default: return false;
  }
}

}  // namespace

CommandResult ShowLastReadInfo(Session& s) {
  // Checked before the key bar and the window are drawn, so the error leaves nothing to undo.
  if (!s.board.ExtendedLastRead()) {
    s.Error(ErrorNumber::NoExtendedLastRead);
    return CommandResult::SameRecord();
  }
  const LastReadRecord& lastRead = s.viewer.lastRead;
  ShowKeyBar(s, KeyBar::Blank);
  WindowStack& w = s.ui.windows;
  const std::uint8_t frame = MakeAttr(1, 7);
  const ScopedWindow window = ScopedWindow::Plain(
      w, BoxSpec{.row = 2, .column = 3, .height = 21, .width = 76, .textAttr = MakeAttr(0, 7), .frameAttr = frame,
                 .frameStyle = kDoubleFrame, .shadowAttr = s.Col(Colour::Shadow), .shadowType = kLeftShadow});
  w.WriteTitle(2, frame, "  Show LastRead info. for current user  ");
  w.WriteTitle(5, frame, "  Press F1 for help  ");
  int top = 1;
  DrawLines(w, lastRead, top);
  for (;;) {
    const Key key = s.ui.keyboard.ReadKeyClick();
    if (key.ch == 27) break;
    if (key.ch == 0) {
      switch (key.scan) {
        case scan::kUp: top = std::max(top - 1, 1); break;
        case scan::kDown: top = std::min(top + 1, kLastTop); break;
        case scan::kHome: top = 1; break;
        case scan::kEnd: top = kLastTop; break;
        // The limits hold the table inside its lines: from 1, Page Down goes to 13 and then to 24,
        // not 25.
        case scan::kPgDn: top = std::min(top + kPageLines, kLastTop); break;
        case scan::kPgUp: top = std::max(top - kPageLines, 1); break;
        case scan::kF1:
          s.Help(HelpTopic::LastRead);
          // The help leaves the highlight colour current: later redraws of
          // the table take its background.
          w.SetTextAttr(s.Col(Colour::Highlight));
          break;
        default: break;
      }
    }
    if (MovesTheTable(key)) DrawLines(w, lastRead, top);
  }
  return CommandResult::SameRecord();
}

}  // namespace orv

/*
 * Draws small modal windows and reads keys until one of them answers. The question dialogs each
 * open a ScopedWindow, write their text and hand AskYesNo a row and column inside it; the window
 * goes when the function returns. The selector and the letter chooser work alike: draw the choices
 * plain, draw the selected one again in a contrasting attribute, read a key through ReadChoiceKey,
 * and repeat until a key decides. The selector has no answer for Esc, so its callers get a plain
 * yes or no, while the chooser returns 0 for it. ShowWorking reads nothing and hands its window to
 * the caller.
 */
#include "tui/Dialogs.h"

#include <algorithm>
#include <cmath>

#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// An attribute above 0x0F has a background colour or the top bit set, so the highlight is yellow
// on black; one on plain black gets black on grey. Text in 0x70 is thus highlighted in 0x0E, text
// in 0x07 in 0x70.
std::uint8_t SelectorHighlight(std::uint8_t current) { return current > 0x0F ? 0x0E : 0x70; }

// A key upper-cased; extended keys keep character 0 and their scan code.
Key ReadChoiceKey(Tui& ui, Mouse mouse = Mouse::Dropped) {
  // A mouse report goes back before the tick, because only the caller can tell whether it hit
  // anything; a click on the key bar already arrives here as a key.
  Key k = ui.keyboard.ReadKeyCodes(CtrlZ::Suspends, Pasted::Dropped, mouse);
  if (k.IsMouse()) return k;
  if (k.ch != 0) k = Key{UpCaseChar(k.ch), 0};
  SoundEffect(ui.console, SoundKind::Tick);
  return k;
}

// "  Yes     No  " from the column: Yes in its first seven cells, No from
// the ninth in six.
constexpr int kYesWidth = 7, kNoOffset = 8, kNoWidth = 6;

// The answer a press on the selector gives: 'Y', 'N', or 0 elsewhere.
std::uint8_t ClickedAnswer(const WindowStack& w, const Key& k, int row, int column) {
  // The press is turned into region coordinates first, as row and column are the region's. With
  // the selector at column 14, cells 14 to 20 answer Y, 22 to 27 answer N, and the blank at 21
  // answers nothing.
  if (!k.IsLeftPress()) return 0;
  const WindowStack::RegionCell at = w.InRegion(k.mouse.row, k.mouse.column);
  if (at.row != row) return 0;
  if (at.column >= column && at.column < column + kYesWidth) return 'Y';
  if (at.column >= column + kNoOffset && at.column < column + kNoOffset + kNoWidth) return 'N';
  return 0;
}

}  // namespace

// Enter answers with the highlighted choice, while Y and N answer whatever is highlighted. pos
// holds one of two columns, column for Yes or column + kNoOffset for No, and doubles as the record
// of which is selected.
bool AskYesNo(Tui& ui, int row, int column, bool defaultYes) {
  WindowStack& w = ui.windows;
  const std::uint8_t attr = w.TextAttr();
  const std::uint8_t highlight = SelectorHighlight(attr);
  int pos = defaultYes ? column : column + kNoOffset;
  Key k;
  do {
    // Both choices are written plain on each pass, which takes the highlight off the one just
    // left.
    w.MoveCursor(row, column);
    w.Write("  Yes     No  ");
    w.SetTextAttr(highlight);
    if (pos == column) {
      w.MoveCursor(row, column);
      w.Write("  Yes  ");
    } else {
      w.MoveCursor(row, column + kNoOffset);
      w.Write("  No  ");
    }
    w.SetTextAttr(attr);
    k = ReadChoiceKey(ui, Mouse::Taken);
    if (k.IsMouse()) {
      // A press becomes the letter it hit, or a key with neither character nor scan code, which
      // moves nothing and leaves the loop waiting. The tick sounds here because ReadChoiceKey
      // skips it for mouse reports.
      k = Key{ClickedAnswer(w, k, row, column), 0};
      if (k.ch != 0) SoundEffect(ui.console, SoundKind::Tick);
    }
    // With two choices either arrow means the other one, so Space can stand for cursor left.
    if (k.ch == ' ') k = Key{0, scan::kLeft};
    if (k.ch == 0 && (k.scan == scan::kLeft || k.scan == scan::kRight)) pos = pos == column ? column + kNoOffset : column;
  } while (k.ch != 13 && k.ch != 'N' && k.ch != 'Y');
  w.SetTextAttr(attr);
  return k.ch == 'Y' || (k.ch == 13 && pos == column);
}

bool Confirm(Tui& ui, std::string_view line) {
  WindowStack& w = ui.windows;
  // The window grows by a row for the line, and wider where the line needs it,
  // about the same middle.
  const int extra = line.empty() ? 0 : 1;
  // Rounded down to an even number so that half of it moves the left edge out exactly. A line of
  // 45 characters gives 45 + 4 - 42 = 7, so 6: the window is 48 wide and starts at column 16
  // instead of 19.
  const int widen = std::max(0, static_cast<int>(line.size()) + 4 - 42) / 2 * 2;
  const auto window = ScopedWindow::Padded(w, BoxSpec{.row = 8, .column = 19 - widen / 2, .height = 7 + extra,
                                                      .width = 42 + widen, .textAttr = 0x70, .frameAttr = 0x70,
                                                      .frameStyle = kDoubleSidedFrame, .shadowAttr = 0x03});
  w.WriteTitle(2, 0x70, "\xB4 Confirmation \xC3");
  w.WriteCentred(2, "Are you sure that you want to do this?");
  if (!line.empty()) w.WriteCentred(3, line);
  w.WriteTitle(5, 0x70, std::string("\xB4 Use Y, N, \x1B, \x1A and ") + kEnterGlyph + " \xC3");
  // The selector follows the window's growth: down a row when there is a line, and right by half
  // the widening, to column 17 in a window 48 wide.
  return AskYesNo(ui, 4 + extra, 14 + widen / 2, true);
}

bool AskOverwriteChanged(Tui& ui, const std::string& what, const std::string& detail) {
  WindowStack& w = ui.windows;
  const std::uint8_t grey = MakeAttr(0, 7);
  SoundEffect(ui.console, SoundKind::Beep);
  const auto window = ScopedWindow::Padded(w, BoxSpec{.row = 8, .column = 6, .height = 8, .width = 70,
                                                      .textAttr = grey, .frameAttr = grey,
                                                      .frameStyle = kDoubleFrame, .shadowAttr = MakeAttr(3, 0)});
  w.WriteTitle(2, grey, "  Changed on disk  ");
  w.WriteCentred(2, what);
  if (!detail.empty()) w.WriteCentred(3, detail);
  // Without a detail line the question moves up into its row; the window's height and the
  // selector's row stay the same.
  w.WriteCentred(detail.empty() ? 3 : 4, "Do you want to overwrite it with your changes?");
  w.WriteTitle(5, grey, std::string("  Use \x1B, \x1A and ") + kEnterGlyph + "  ");
  // With No preselected, a hasty Enter keeps what is on disk.
  return AskYesNo(ui, 5, 28, false);
}

// Returns the place of the chosen letter, from 1 to count, or 0 for Esc. The letters only label
// the choices: typing one selects nothing, only the cursor keys, Home, End and Space move. count
// must be at least 1 and letters must hold that many characters.
int ChooseLetter(Tui& ui, int row, int column, int count, const std::string& letters) {
  WindowStack& w = ui.windows;
  const std::uint8_t attr = w.TextAttr();
  const std::uint8_t highlight = SelectorHighlight(attr);
  int sel = 1;
  auto choice = [&](int i) { return std::string(" ") + letters[static_cast<std::size_t>(i - 1)] + " "; };
  for (;;) {
    w.MoveCursor(row, column);
    for (int i = 1; i <= count; ++i) w.Write(choice(i));
    w.SetTextAttr(highlight);
    // A choice takes three cells, the letter between two blanks, so the third one starts at column
    // + 6.
    w.MoveCursor(row, column + 3 * (sel - 1));
    w.Write(choice(sel));
    w.SetTextAttr(attr);
    Key k = ReadChoiceKey(ui);
    // Space steps to the right and wraps from the last choice to the first, so it alone reaches
    // all of them.
    if (k.ch == ' ') k = Key{0, scan::kRight};
    if (k.ch == 13) return sel;
    if (k.ch == 27) return 0;
    if (k.ch != 0) continue;
    switch (k.scan) {
      case scan::kLeft: sel = sel == 1 ? count : sel - 1; break;
      case scan::kRight: sel = sel == count ? 1 : sel + 1; break;
      case scan::kHome: sel = 1; break;
      case scan::kEnd: sel = count; break;
      default: break;
    }
  }
}

bool AskSaveChanges(Tui& ui) {
  WindowStack& w = ui.windows;
  const std::uint8_t grey = MakeAttr(0, 7);
  const auto window = ScopedWindow::Padded(w, BoxSpec{.row = 8, .column = 22, .height = 7, .width = 36,
                                                      .textAttr = grey, .frameAttr = grey,
                                                      .frameStyle = kDoubleFrame, .shadowAttr = MakeAttr(3, 0)});
  w.WriteTitle(2, grey, "  Save changes  ");
  w.WriteCentred(2, "Do you want to save the changes?");
  w.WriteTitle(5, grey, std::string("  Use \x1B, \x1A and ") + kEnterGlyph + "  ");
  return AskYesNo(ui, 4, 11, true);
}

// The window is as wide as the text plus six and is centred on column 40: 20 characters give a
// width of 26 from column 27. Nothing wraps or shortens the text, so it has to fit on one row of
// the screen.
void ShowMessage(Tui& ui, const std::string& text) {
  const int width = static_cast<int>(text.size()) + 6;
  const int column = 40 - width / 2;
  WindowStack& w = ui.windows;
  const auto window = ScopedWindow::Padded(w, BoxSpec{.row = 8, .column = column, .height = 7, .width = width,
                                                      .textAttr = 0x70, .frameAttr = 0x71,
                                                      .frameStyle = kDoubleFrame, .shadowAttr = 0x07,
                                                      .shadowType = kLeftShadow});
  w.WriteCentred(2, text);
  // width / 2 + column comes to 40 for every text, so the button starts at column 37 whatever the
  // length.
  w.WriteDirect(11, width / 2 + column - 3, 0x0E, " Ok ");
  for (;;) {
    const Key k = ui.keyboard.ReadKeyCodes();
    // Keys are read here without ReadChoiceKey, hence the test for O in both cases.
    if (k.ch == 13 || k.ch == 27 || k.ch == 'O' || k.ch == 'o') return;
  }
}

ScopedWindow ShowWorking(Tui& ui) {
  WindowStack& w = ui.windows;
  ScopedWindow notice = ScopedWindow::Padded(w, BoxSpec{.row = 9, .column = 28, .height = 5, .width = 24,
                                                        .textAttr = 0xF0, .frameAttr = 0x70,
                                                        .frameStyle = kDoubleFrame, .shadowAttr = 0x03});
  w.SetTextAttr(0xF0);
  w.WriteCentred(2, "Working...");
  // Shown now: the work that follows reads no key.
  ui.keyboard.Present();
  // The caller has to keep the returned window for as long as the work lasts; letting go of it
  // takes the notice away.
  return notice;
}

// The track has length + 1 cells, so the mark's offset runs from 0 to length: with length 10,
// position 50 of 100 puts it at top + 5 and position 100 on the last cell. total must not be 0, as
// it divides, and position must lie between 0 and total to keep the mark on the track.
void DrawScrollBar(Tui& ui, int top, int column, long position, long total, int length, std::uint8_t attr) {
  ui.screen.FillRect(top, column, length + 1, 1, 0xB0, attr);
  long offset = std::lround(static_cast<double>(length) * static_cast<double>(position) / static_cast<double>(total));
  // With a single item, position 1 would put the mark at the bottom; it stays at the top instead.
  if (total == 1 && offset > 0) offset = 0;
  ui.screen.FillRect(top + static_cast<int>(offset), column, 1, 1, 0xB2, attr);
}

}  // namespace orv

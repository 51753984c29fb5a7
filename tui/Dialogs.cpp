#include "tui/Dialogs.h"

#include <algorithm>
#include <cmath>

#include "tui/TextHelpers.h"

namespace orv {

namespace {

std::uint8_t SelectorHighlight(std::uint8_t current) { return current > 0x0F ? 0x0E : 0x70; }

// A key upper-cased; extended keys keep character 0 and their scan code.
Key ReadChoiceKey(Tui& ui) {
  Key k = ui.keyboard.ReadKeyCodes();
  if (k.ch != 0) k = Key{UpCaseChar(k.ch), 0};
  SoundEffect(ui.console, 1);
  return k;
}

}  // namespace

bool AskYesNo(Tui& ui, int column, int row, bool defaultYes) {
  WindowStack& w = ui.windows;
  const std::uint8_t attr = w.TextAttr();
  const std::uint8_t highlight = SelectorHighlight(attr);
  int pos = defaultYes ? column : column + 8;
  Key k;
  do {
    w.GotoXY(column, row);
    w.Write("  Yes     No  ");
    w.SetTextAttr(highlight);
    if (pos == column) {
      w.GotoXY(column, row);
      w.Write("  Yes  ");
    } else {
      w.GotoXY(column + 8, row);
      w.Write("  No  ");
    }
    w.SetTextAttr(attr);
    k = ReadChoiceKey(ui);
    if (k.ch == ' ') k = Key{0, scan::kLeft};
    if (k.ch == 0 && (k.scan == scan::kLeft || k.scan == scan::kRight)) pos = pos == column ? column + 8 : column;
  } while (k.ch != 13 && k.ch != 'N' && k.ch != 'Y');
  w.SetTextAttr(attr);
  return k.ch == 'Y' || (k.ch == 13 && pos == column);
}

bool Confirm(Tui& ui) {
  WindowStack& w = ui.windows;
  w.OpenPaddedWindow(BoxSpec{8, 19, 7, 42, 0x70, 0x70, 4, 0x03, 0, false});
  w.WriteTitle(2, 0x70, "\xB4 Confirmation \xC3");
  w.WriteCentred(2, "Are you sure that you want to do this?");
  w.WriteTitle(5, 0x70, std::string("\xB4 Use Y, N, \x1B, \x1A and ") + kEnterGlyph + " \xC3");
  const bool answer = AskYesNo(ui, 14, 4, true);
  w.ClosePaddedWindow();
  return answer;
}

int ChooseLetter(Tui& ui, int column, int row, int count, const std::string& letters) {
  WindowStack& w = ui.windows;
  const std::uint8_t attr = w.TextAttr();
  const std::uint8_t highlight = SelectorHighlight(attr);
  int sel = 1;
  auto choice = [&](int i) { return std::string(" ") + letters[static_cast<std::size_t>(i - 1)] + " "; };
  for (;;) {
    w.GotoXY(column, row);
    for (int i = 1; i <= count; ++i) w.Write(choice(i));
    w.SetTextAttr(highlight);
    w.GotoXY(column + 3 * (sel - 1), row);
    w.Write(choice(sel));
    w.SetTextAttr(attr);
    Key k = ReadChoiceKey(ui);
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

void ShowMessage(Tui& ui, const std::string& text) {
  const int width = static_cast<int>(text.size()) + 6;
  const int column = 40 - width / 2;
  WindowStack& w = ui.windows;
  w.OpenPaddedWindow(BoxSpec{8, column, 7, width, 0x70, 0x71, 2, 0x07, 1, false});
  w.WriteCentred(2, text);
  w.WriteDirect(width / 2 + column - 3, 11, 0x0E, " Ok ");
  for (;;) {
    const Key k = ui.keyboard.ReadKeyCodes();
    if (k.ch == 13 || k.ch == 27 || k.ch == 'O' || k.ch == 'o') break;
  }
  w.ClosePaddedWindow();
}

void ShowWorking(Tui& ui) {
  WindowStack& w = ui.windows;
  w.OpenPaddedWindow(BoxSpec{9, 28, 5, 24, 0xF0, 0x70, 2, 0x03, 0, false});
  w.SetTextAttr(0xF0);
  w.WriteCentred(2, "Working...");
  // Shown now: the work that follows reads no key.
  ui.keyboard.Present();
}

void DrawProgressBar(Tui& ui, int row, int column, long done, long total, int width, std::uint8_t attr) {
  width = std::clamp(width, 0, 64);
  // A total of 0 (a file of one record) or a done value past it is a full bar.
  const int filled = total <= 0 || done >= total
                         ? width
                         : std::clamp(static_cast<int>(std::lround(static_cast<double>(done) * width /
                                                                   static_cast<double>(total))),
                                      0, width);
  const std::string bar = Replicate('\xDB', filled) + Replicate('\xB0', width - filled);
  bool changed = false;
  for (int i = 0; i < width && !changed; ++i) {
    const Cell cell = ui.screen.CellAt(row, column + i);
    changed = cell.ch != static_cast<std::uint8_t>(bar[static_cast<std::size_t>(i)]) || cell.attr != attr;
  }
  if (!changed) return;
  ui.screen.WriteAt(row, column, bar, attr);
  // A pass shows its progress whenever the bar grows: at most width + 1
  // frames for any number of records.
  ui.keyboard.Present();
}

void DrawScrollBar(Tui& ui, int top, int column, long position, long total, int length, std::uint8_t attr) {
  ui.screen.FillRect(top, column, length + 1, 1, 0xB0, attr);
  long offset = std::lround(static_cast<double>(length) * static_cast<double>(position) / static_cast<double>(total));
  if (total == 1 && offset > 0) offset = 0;
  ui.screen.FillRect(top + static_cast<int>(offset), column, 1, 1, 0xB2, attr);
}

}  // namespace orv

/*
 * Runs a window in which a pointer moves over the column table and Space marks or drops the column
 * beside it. ReadChooserKey lets through just the keys the loop acts on, and each key makes one
 * turn: draw pointer and total, wait, erase the pointer, act. The total is worked out anew from
 * the caller's array on each turn, so the Space branch need not update it.
 */
#include "reports/ColumnChooser.h"

#include "tui/Keyboard.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// With 14 columns the rows run from 4 to 17; row minus kFirstRow indexes both ListColumns() and
// the choice.
constexpr int kFirstRow = 4, kLastRow = kFirstRow + static_cast<int>(kListColumns) - 1;

// The chooser keeps a key in one byte: an extended key by its scan code, so
// the plain characters ";", "H" and "P" act as F1, cursor up and cursor down.
std::uint8_t ReadChooserKey(Tui& ui) {
  for (;;) {
    const Key k = ui.keyboard.ReadKeyCodes();
    const std::uint8_t code = k.ch == 0 ? k.scan : k.ch;
    switch (code) {
      case 13:
      case 27:
      case ' ':
      case scan::kF1:
      case scan::kUp:
      case scan::kDown: return code;
      default: break;
    }
  }
}

}  // namespace

bool ChooseColumns(Session& s, ColumnChoice& chosen) {
  WindowStack& w = s.ui.windows;
  chosen.fill(false);
  const ScopedWindow window = ScopedWindow::Padded(
      w, BoxSpec{.row = 3, .column = 15, .height = 20, .width = 50, .textAttr = s.Col(Colour::DialogText),
                 .frameAttr = s.Col(Colour::WindowFrame), .frameStyle = kDoubleFrame,
                 .shadowAttr = s.Col(Colour::Shadow), .shadowType = kLeftShadow});
  w.WriteTitle(2, s.Col(Colour::WindowTitle), "  Choose fields  ");
  w.WriteTitle(5, s.Col(Colour::WindowTitle), "  Press F1 for help  ");
  w.WriteInWindow(2, 13, "Total output length :");
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    w.WriteInWindow(row, 10, ListColumns()[static_cast<std::size_t>(row - kFirstRow)].chooserText);
  }
  int row = kFirstRow;
  std::uint8_t key = 0;
  do {
    w.WriteInWindow(row, 3, "\xCD\xCD\x10");
    w.WriteInWindow(2, 35, RightAligned(OutputLength(chosen), 2));
    key = ReadChooserKey(s.ui);
    SoundEffect(s.ui.console, SoundKind::Tick);
    w.WriteInWindow(row, 3, "   ");
    const auto column = static_cast<std::size_t>(row - kFirstRow);
    switch (key) {
      case scan::kDown: row = row == kLastRow ? kFirstRow : row + 1; break;
      case scan::kUp: row = row == kFirstRow ? kLastRow : row - 1; break;
      case scan::kF1: s.Help(HelpTopic::UserList); break;
      case ' ':
        // Dropping is unconditional, but adding must keep the total below 79: from the bare 35, a
        // counted width of 43 gives 78 and is taken, while 44 gives 79 and leaves the row
        // unmarked.
        if (chosen[column]) {
          chosen[column] = false;
          w.WriteInWindow(row, 7, " ");
        } else if (OutputLength(chosen) + ListColumns()[column].countedWidth < kOutputLengthLimit) {
          chosen[column] = true;
          w.WriteInWindow(row, 7, "\xFE");
        }
        break;
      default: break;
    }
  } while (key != 13 && key != 27);
  // After Esc the array still holds the marks made so far, so the caller must go by the result.
  return key == 13;
}

}  // namespace orv

/*
 * Lets the sysop switch the attributes of the shown user on and off in a small window. The byte is
 * first turned into a string of marks, and the key loop changes only that string. After Esc the
 * sysop is asked whether to save; on yes the marks become a byte again and the record is written,
 * otherwise the user stays as it was.
 */
#include "screens/AttributesEditor.h"

#include "screens/RecordScreen.h"
#include "tui/Dialogs.h"
#include "tui/Keyboard.h"
#include "tui/ScopedWindow.h"

namespace orv {

namespace {

// Screen rows 7 to 13 hold one attribute each, and row minus 7 is the index into both the marks
// and the labels: row 9 is index 2, "More?".
constexpr int kFirstRow = 7, kLastRow = 13, kMarkColumn = 30, kPointerColumn = 27;
// The window's inside, where a click picks the attribute of its row.
constexpr int kInsideFirstColumn = 23, kInsideLastColumn = 56;
constexpr char kMarkSet = '\xFE', kMarkClear = '\xF9';

constexpr const char* kLabels[] = {"  Deleted", "  Screen Clear", "  More?", "  ANSI", "  No-Kill",
                                   "  Ignore Download hours", "  ANSI Editor"};

}  // namespace

CommandResult EditAttributes(Session& s) {
  Tui& ui = s.ui;
  Screen& screen = ui.screen;
  WindowStack& w = ui.windows;
  ShowKeyBar(s, KeyBar::Blank);
  ScopedWindow window = ScopedWindow::Padded(
      w, BoxSpec{.row = 5, .column = 22, .height = 11, .width = 36, .textAttr = s.Col(Colour::DialogText),
                 .frameAttr = s.Col(Colour::WindowFrame), .frameStyle = kDoubleFrame,
                 .shadowAttr = s.Col(Colour::Shadow), .shadowType = kLeftShadow});
  w.WriteTitle(2, s.Col(Colour::WindowTitle), "  Change attributs  ");
  w.WriteTitle(5, s.Col(Colour::WindowTitle), "  Press F1 for help  ");

  // A working copy: the user record keeps its old attributes until the save below.
  std::string marks = AttribMarks(s.viewer.user.Attrib());
  const std::uint8_t list = s.Col(Colour::List);
  const auto mark = [&](int row) { return marks.substr(static_cast<std::size_t>(row - kFirstRow), 1); };
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    // Positions here count from the window's inside, so row 2, column 8 is screen row 7, column
    // 30. The loop below therefore writes over these same marks in the list colour.
    w.WriteInWindow(row - kFirstRow + 2, 8, mark(row) + kLabels[row - kFirstRow]);
  }
  for (int row = kFirstRow; row <= kLastRow; ++row) screen.WriteAt(row, kMarkColumn, mark(row), list);

  int selected = kFirstRow;
  screen.WriteAt(selected, kPointerColumn, "\xCD\x10", s.Col(Colour::Pointer));
  Key key;
  do {
    key = ui.keyboard.ReadKeyCodes(CtrlZ::Suspends, Pasted::Dropped, Mouse::Taken);
    const bool clicked = key.IsLeftPress() && key.mouse.row >= kFirstRow && key.mouse.row <= kLastRow &&
                         key.mouse.column >= kInsideFirstColumn && key.mouse.column <= kInsideLastColumn;
    // Mouse events other than a left press on an attribute row are dropped before the tick sounds
    // or anything is redrawn.
    if (key.IsMouse() && !clicked) continue;
    SoundEffect(ui.console, SoundKind::Tick);
    // The old pointer is wiped before the selection changes. Three blanks cover columns 27 to 29
    // and stop short of the mark in column 30.
    screen.WriteAt(selected, kPointerColumn, "   ", list);
    if (clicked) {
      selected = key.mouse.row;
      // A click becomes a space bar press on the row just selected, so both toggle through the
      // same branch.
      key = Key{' ', scan::kSpace};
    }
    if (key.ch == 0 && key.scan == scan::kUp) {
      // The pointer wraps round: up from row 7 goes to row 13, and down from row 13 to row 7.
      selected = selected == kFirstRow ? kLastRow : selected - 1;
    } else if (key.ch == 0 && key.scan == scan::kDown) {
      selected = selected == kLastRow ? kFirstRow : selected + 1;
    } else if (key.ch == 0 && key.scan == scan::kF1) {
      s.Help(HelpTopic::Attributes);
      w.SetTextAttr(s.Col(Colour::InfoText));
    } else if (key.ch == ' ') {
      char& m = marks[static_cast<std::size_t>(selected - kFirstRow)];
      m = m == kMarkSet ? kMarkClear : kMarkSet;
    }
    screen.WriteAt(selected, kPointerColumn, "\xCD\x10", s.Col(Colour::Pointer));
    // Only the selected row's mark can have changed, so redrawing that one is enough.
    screen.WriteAt(selected, kMarkColumn, mark(selected), list);
  } while (key.ch != 27);

  if (AskSaveChanges(ui)) {
    s.viewer.user.SetAttrib(AttribMarksToByte(marks));
    s.board.WriteUserRecordsOrFatalError(s.viewer.currentRecordNumber, s.viewer.user, s.viewer.lastRead);
  }
  window.Close();
  screen.HideCursor();
  return CommandResult::SameRecord();
}

}  // namespace orv

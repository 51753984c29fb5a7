/*
 * Runs a line editor in a loop and turns the typed text into a number, returning once it lies in
 * the range or Esc ends the edit.
 */
#include "session/NumberField.h"

#include "tui/LineEditor.h"
#include "tui/TextHelpers.h"

namespace orv {

std::optional<long> AskNumberInRange(Session& s, const NumberField& field) {
  Tui& ui = s.ui;
  for (;;) {
    std::string text = "1";
    s.ui.windows.SetTextAttr(s.Col(Colour::Highlight));
    const EditResult edit = EditLine(ui, text, field.row, field.column, field.width, 1, false, allowed::Digits(),
                                     terminators::EnterEsc());
    long n = 0;
    const bool number = TryStrToLong(text, n);
    const bool inRange = number && n >= field.lowest && n <= field.highest;
    if (number && !inRange) {
      ui.screen.HideCursor();
      s.Error(field.outOfRange);
      ui.screen.ShowCursor();
    }
    // Esc wins over a valid number. With 1 to 50 allowed, "99" ended by Esc still shows the error
    // box first.
    if (edit.terminator == 27 || inRange) {
      ui.screen.HideCursor();
      return edit.terminator == 27 ? std::nullopt : std::optional<long>(n);
    }
  }
}

}  // namespace orv

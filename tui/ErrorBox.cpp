/*
 * Draws one kind of error window and ends it in three ways: left open for the caller, closed after
 * Enter or Esc, or closed and followed by the end of the program. OpenErrorBox does the drawing
 * for all three, ShowErrorBox adds the signal and the wait, and the two public functions above it
 * choose the key's wording and what comes after.
 */
#include "tui/ErrorBox.h"

#include "tui/Dialogs.h"

namespace orv {

namespace {

// Draws the box and waits for Enter or Esc; the bottom title says where the
// key leads.
void ShowErrorBox(Tui& ui, const ProgramConfig& config, const ErrorBoxText& text, const ErrorBoxPlace& place,
                  const char* whereTo) {
  SoundEffect(ui.console, SoundKind::ErrorSignal);
  const ScopedWindow box = OpenErrorBox(ui, config, text, place, whereTo);
  ui.keyboard.WaitEnterOrEsc();
}

}  // namespace

ScopedWindow OpenErrorBox(Tui& ui, const ProgramConfig& config, const ErrorBoxText& text, const ErrorBoxPlace& place,
                          const char* whereTo) {
  // Three lines make a box seven rows high, with the text in rows 2 to 4 of the region.
  const int n = static_cast<int>(text.lines.size());
  WindowStack& w = ui.windows;
  ScopedWindow box = ScopedWindow::Padded(
      w, BoxSpec{.row = place.row, .column = place.column, .height = n + 4, .width = place.width,
                 .textAttr = config.Col(Colour::ErrorText), .frameAttr = config.Col(Colour::ErrorFrame),
                 .frameStyle = kDoubleFrame, .shadowAttr = config.Col(Colour::Shadow), .shadowType = kLeftShadow});
  const std::uint8_t titleAttr = config.Col(Colour::ErrorTitle);
  w.WriteTitle(2, titleAttr, text.title);
  for (int i = 0; i < n; ++i) w.WriteCentred(i + 2, text.lines[static_cast<std::size_t>(i)]);
  w.WriteTitle(5, titleAttr, std::string("  Press ") + kEnterGlyph + whereTo);
  return box;
}

void ShowError(Tui& ui, const ProgramConfig& config, const ErrorBoxText& text, const ErrorBoxPlace& place) {
  ShowErrorBox(ui, config, text, place, " to return  ");
  ui.screen.HideCursor();
}

void ShowFatalError(Tui& ui, const ProgramConfig& config, const ErrorBoxText& text, const ErrorBoxPlace& place,
                    const ProgramEnd& end) {
  ShowErrorBox(ui, config, text, place, " to return to DOS  ");
  WindowStack& w = ui.windows;
  // The box is already closed here. The region must be the whole screen before ClrScr, which would
  // otherwise clear only the current window's part.
  w.WholeScreenRegion();
  ui.screen.SetBorderColour(0);
  w.SetTextAttr(w.entryZeroAttr());
  w.ClrScr();
  ui.screen.ShowCursor();
  // Thrown last, once the screen is cleared and the cursor is back; nothing after the call runs in
  // the caller.
  throw end;
}

}  // namespace orv

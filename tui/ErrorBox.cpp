/*
 * Shows a numbered error in a framed box, then either goes back to the caller or ends the program.
 * ShowError and ShowFatalError share ShowErrorBox, which holds the window from OpenErrorBox while
 * it waits for the key and lets go of it on return. ShowFatalError thus clears the screen only
 * after the user has answered and the box is gone, and leaves by throwing ProgramEnd, so a handler
 * that catches everything on the way would keep the program running.
 */
#include "tui/ErrorBox.h"

#include "platform/ProgramEnd.h"
#include "tui/Dialogs.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// Draws the box titled with the number and waits for Enter or Esc; the
// bottom title says where the key leads.
void ShowErrorBox(Tui& ui, const ProgramConfig& config, ErrorNumber error, const std::vector<std::string>& lines,
                  const char* whereTo) {
  SoundEffect(ui.console, SoundKind::ErrorSignal);
  const ScopedWindow box = OpenErrorBox(ui, config, error, lines, whereTo);
  ui.keyboard.WaitEnterOrEsc();
}

}  // namespace

ScopedWindow OpenErrorBox(Tui& ui, const ProgramConfig& config, ErrorNumber error, const std::vector<std::string>& lines,
                  const char* whereTo) {
  const int number = static_cast<int>(error);
  const int n = static_cast<int>(lines.size());
  // Centres the box on row 12 whatever the number of lines: three lines make it 7 high, with its
  // top at 12 - 3 = 9.
  const int top = 12 - (n + 4) / 2;
  WindowStack& w = ui.windows;
  ScopedWindow box = ScopedWindow::Padded(
      w, BoxSpec{.row = top, .column = 11, .height = n + 4, .width = 60, .textAttr = config.Col(Colour::ErrorText),
                 .frameAttr = config.Col(Colour::ErrorFrame), .frameStyle = kDoubleFrame,
                 .shadowAttr = config.Col(Colour::Shadow), .shadowType = kLeftShadow});
  const std::uint8_t titleAttr = config.Col(Colour::ErrorTitle);
  w.WriteTitle(2, titleAttr, "  ERROR #" + LongToStr(number) + "  ");
  for (int i = 0; i < n; ++i) w.WriteCentred(i + 2, lines[static_cast<std::size_t>(i)]);
  w.WriteTitle(5, titleAttr, std::string("  Press ") + kEnterGlyph + whereTo);
  return box;
}

void ShowError(Tui& ui, const ProgramConfig& config, ErrorNumber number, const std::vector<std::string>& lines) {
  ShowErrorBox(ui, config, number, lines, " to return  ");
  ui.screen.HideCursor();
}

void ShowFatalError(Tui& ui, const ProgramConfig& config, ErrorNumber number, const std::vector<std::string>& lines,
                    const std::string& endMessage) {
  ShowErrorBox(ui, config, number, lines, " to return to DOS  ");
  WindowStack& w = ui.windows;
  // The error box's window has already been given up here, so the region, attribute and clearing
  // apply to the screen beneath it.
  w.WholeScreenRegion();
  ui.screen.SetBorderColour(0);
  w.SetTextAttr(w.entryZeroAttr());
  w.ClrScr();
  ui.screen.ShowCursor();
  throw ProgramEnd(static_cast<int>(number), endMessage);
}

}  // namespace orv

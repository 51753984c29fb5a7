#include "screens/ProgramInfo.h"

#include "tui/Dialogs.h"

namespace orv {

void ShowProgramInfo(Session& s) {
  WindowStack& w = s.ui.windows;
  const std::uint8_t highlight = s.Col(Colour::Highlight);
  w.OpenPaddedWindow(BoxSpec{8, 20, 9, 40, highlight, highlight, 2, s.Col(Colour::Shadow), 1, false});
  w.WriteTitle(2, highlight, "  Program Information  ");
  w.WriteCentred(3, std::string("Version number: ") + kProgramVersion);
  w.WriteCentred(5, std::string("Compilation date: ") + kCompilationDate);
  w.WriteTitle(5, highlight, std::string("  Press ") + kEnterGlyph + " to continue  ");
  s.ui.keyboard.WaitEnterOrEsc();
  s.Help("013");
  w.ClosePaddedWindow();
}

}  // namespace orv

/*
 * Shows the version and the compilation date in a window, waits for a key and goes on to a help
 * topic.
 */
#include "screens/ProgramInfo.h"

#include "tui/Dialogs.h"
#include "tui/ScopedWindow.h"

namespace orv {

CommandResult ShowProgramInfo(Session& s) {
  WindowStack& w = s.ui.windows;
  const std::uint8_t highlight = s.Col(Colour::Highlight);
  // Lives until the return, so this window is still open while the help is shown.
  const ScopedWindow window = ScopedWindow::Padded(
      w, BoxSpec{.row = 8, .column = 20, .height = 9, .width = 40, .textAttr = highlight, .frameAttr = highlight,
                 .frameStyle = kDoubleFrame, .shadowAttr = s.Col(Colour::Shadow), .shadowType = kLeftShadow});
  w.WriteTitle(2, highlight, "  Program Information  ");
  w.WriteCentred(3, std::string("Version number: ") + kProgramVersion);
  w.WriteCentred(5, std::string("Compilation date: ") + kCompilationDate);
  w.WriteTitle(5, highlight, std::string("  Press ") + kEnterGlyph + " to continue  ");
  // Which of the two keys came does not matter: the help follows either.
  s.ui.keyboard.WaitEnterOrEsc();
  s.Help("013");
  return CommandResult::SameRecord();
}

}  // namespace orv

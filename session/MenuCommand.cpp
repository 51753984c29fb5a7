/*
 * Opens a titled, padded window, then lets an item be chosen and run, round after round, until one
 * of them ends the menu.
 */
#include "session/MenuCommand.h"

#include "tui/ScopedWindow.h"

namespace orv {

void RunMenuCommand(Session& s, const MenuCommand& command) {
  ScopedWindow window = ScopedWindow::Padded(s.ui.windows, MenuBox(s.config, command.place));
  s.ui.windows.WriteTitle(2, s.Col(Colour::MenuTitle), command.title);
  MenuRecord menu = ProgramMenu(s.config, command.items, command.enabled);
  for (;;) {
    const int item = ChooseFromMenu(s.ui, menu, [&] { s.Help(command.helpPage); });
    if (item == 0 || item == menu.count()) return;
    // The MenuStep returned is ignored here, since the window is already gone.
    if (command.closesBeforeItem) {
      window.Close();
      command.run(item);
      return;
    }
    if (command.run(item) == MenuStep::Close) return;
  }
}

}  // namespace orv

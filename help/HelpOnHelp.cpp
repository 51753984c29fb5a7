/*
 * Opens a box, writes the key list into it and waits for Enter or Esc. The window belongs to a
 * local object that has to outlive the wait, so it must keep its name and scope.
 */
#include "help/HelpOnHelp.h"

#include <string>

#include "tui/Dialogs.h"
#include "tui/ScopedWindow.h"

namespace orv {

void ShowHelpOnHelp(Tui& ui, const HelpColours& colours) {
  WindowStack& w = ui.windows;
  const ScopedWindow window = ScopedWindow::Padded(
      w, BoxSpec{.row = 5, .column = 15, .height = 17, .width = 52, .textAttr = colours.helpOnHelpText,
                 .frameAttr = colours.helpOnHelpFrame, .frameStyle = kDoubleFrame});
  w.WriteTitle(2, colours.helpOnHelpTitle, "  Help on help  ");
  w.WriteCentred(2, "The following keys can be used in the help:");
  // A hex digit right after an escape such as \x1A would become part of it, so a comma or space
  // follows each.
  const std::string lines[] = {
      "\x1B, \x19, \x18, \x1A :  Move Cursor Between Topics",
      "PgUp/PgDn  :  Next/Previous Page (if any)",
      "ALT-F1     :  Review past 40 help pages",
      std::string(kEnterGlyph) + "        :  Select highlighted topic",
      "ESC        :  Return to program",
      "I          :  Help index",
      "J          :  Jump to a new help page",
      "K          :  Search for a keyword",
  };
  // Eight lines take rows 5 to 12.
  int row = 5;
  for (const std::string& line : lines) w.WriteInWindow(row++, 3, line);
  w.WriteTitle(5, colours.helpOnHelpTitle, std::string("  Press ") + kEnterGlyph + " to continue  ");
  ui.keyboard.WaitEnterOrEsc();
}

}  // namespace orv

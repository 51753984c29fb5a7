/*
 * Asks a yes-or-no question in a window that exists only for the length of the call.
 */
#include "screens/SaveChanges.h"

#include "tui/Dialogs.h"

namespace orv {

bool AskSaveChanges(Tui& ui) {
  WindowStack& w = ui.windows;
  const std::uint8_t grey = MakeAttr(0, 7);
  w.OpenPaddedWindow(BoxSpec{.row = 8, .column = 22, .height = 7, .width = 36, .textAttr = grey, .frameAttr = grey,
                             .frameStyle = kDoubleFrame, .shadowAttr = MakeAttr(3, 0)});
  w.WriteTitle(2, grey, "  Save changes  ");
  w.WriteCentred(2, "Do you want to save the changes?");
  w.WriteTitle(5, grey, std::string("  Use \x1B, \x1A and ") + kEnterGlyph + "  ");
  const bool answer = AskYesNo(ui, 4, 11, true);
  // The answer is held in a local so that the window is gone before the caller starts writing.
  w.ClosePaddedWindow();
  return answer;
}

}  // namespace orv

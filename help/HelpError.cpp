#include "help/HelpError.h"

#include "tui/Dialogs.h"
#include "tui/TextHelpers.h"

namespace orv {

void ShowHelpError(Tui& ui, const HelpColours& colours, const std::filesystem::path& fileName) {
  const std::string text = "The helpfile \"" + UpperCase(fileName.string()) + "\" cannot be found!";
  const int width = static_cast<int>(text.size()) + 6;
  WindowStack& w = ui.windows;
  w.OpenPaddedWindow(BoxSpec{8, 40 - width / 2, 9, width, colours.errorText, colours.errorFrame, 2, 0x07, 1, false});
  w.WriteTitle(2, colours.errorTitle, "  HELP Error  ");
  w.WriteTitle(5, colours.errorTitle, std::string("  Press ") + kEnterGlyph + " or ESC to continue  ");
  w.WriteCentred(3, text);
  w.WriteCentred(5, "The help is therefore not available!");
  SoundEffect(ui.console, 3);
  ui.keyboard.WaitEnterOrEsc();
  w.ClosePaddedWindow();
}

}  // namespace orv

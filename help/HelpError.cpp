#include "help/HelpError.h"

#include "tui/Dialogs.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// The window and its left shadow stay on the screen for names of up to 31
// characters; a longer name is shown by its end after "...".
constexpr std::size_t kMaxShownName = 31;

std::string ShownName(const std::string& name) {
  if (name.size() <= kMaxShownName) return name;
  return "..." + name.substr(name.size() - (kMaxShownName - 3));
}

}  // namespace

void ShowHelpError(Tui& ui, const HelpColours& colours, const std::filesystem::path& fileName) {
  const std::string text = "The helpfile \"" + ShownName(fileName.string()) + "\" cannot be found!";
  const int width = static_cast<int>(text.size()) + 6;
  WindowStack& w = ui.windows;
  const ScopedWindow window = ScopedWindow::Padded(
      w, BoxSpec{.row = 8, .column = 40 - width / 2, .height = 9, .width = width, .textAttr = colours.errorText,
                 .frameAttr = colours.errorFrame, .frameStyle = kDoubleFrame, .shadowAttr = 0x07,
                 .shadowType = kLeftShadow});
  w.WriteTitle(2, colours.errorTitle, "  HELP Error  ");
  w.WriteTitle(5, colours.errorTitle, std::string("  Press ") + kEnterGlyph + " or ESC to continue  ");
  w.WriteCentred(3, text);
  w.WriteCentred(5, "The help is therefore not available!");
  SoundEffect(ui.console, SoundKind::ErrorSignal);
  ui.keyboard.WaitEnterOrEsc();
}

}  // namespace orv

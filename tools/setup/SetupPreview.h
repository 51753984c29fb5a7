#pragma once
// The setup screen's preview: the main screen with a sample user, and over it
// the kind of window a colour is used in (a menu, a dialog, the error box),
// all drawn with the colours being edited by the program's own drawing code.
#include "data/ProgramConfig.h"
#include <optional>

#include "tui/ScopedWindow.h"
#include "tui/Tui.h"

namespace orv {

// What is drawn over the main screen.
enum class PreviewPart { MainScreen, Menu, Dialog, ErrorBox };

// The part that shows a colour.
PreviewPart PreviewPartOf(Colour colour);

// Draws the preview on the whole screen. The window it opens stays open as
// long as the preview, so that the screen shows it while a key is awaited.
class Preview {
 public:
  Preview(Tui& ui, const ProgramConfig& config, PreviewPart part);

 private:
  ScopedWindow DrawMenu(const ProgramConfig& config);
  ScopedWindow DrawDialog(const ProgramConfig& config);
  ScopedWindow DrawErrorBox(const ProgramConfig& config);

  Tui& ui_;
  std::optional<ScopedWindow> window_;  // the menu's, the dialog's or the error box's
};

}  // namespace orv

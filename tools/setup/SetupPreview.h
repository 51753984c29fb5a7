#pragma once
// The setup screen's preview: the main screen with a sample user, and over it
// the kind of window a colour is used in (a menu, a dialog, the error box),
// all drawn with the colours being edited by the program's own drawing code.
#include "data/ProgramConfig.h"
#include "tui/Tui.h"

namespace orv {

// What is drawn over the main screen.
enum class PreviewPart { MainScreen, Menu, Dialog, ErrorBox };

// The part that shows a colour.
PreviewPart PreviewPartOf(Colour colour);

// Draws the preview on the whole screen. The windows it opens stay open
// until ClosePreview, so that the screen shows them while a key is awaited.
class Preview {
 public:
  Preview(Tui& ui, const ProgramConfig& config, PreviewPart part);
  Preview(const Preview&) = delete;
  Preview& operator=(const Preview&) = delete;
  ~Preview();

 private:
  void DrawMenu(const ProgramConfig& config);
  void DrawDialog(const ProgramConfig& config);
  void DrawErrorBox(const ProgramConfig& config);

  Tui& ui_;
  int depth_;  // the window stack's depth before the preview
};

}  // namespace orv

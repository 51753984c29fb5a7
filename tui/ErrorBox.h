#pragma once
// The error box: a padded window in the error colours with a title on its
// top line, the lines it is given centred beneath and "Press ◄─┘ ..." on its
// bottom line, at the place it is given. A fatal one ends the program with
// the end it is given once the sysop has read it.
#include <string>
#include <vector>

#include "data/ProgramConfig.h"
#include "platform/ProgramEnd.h"
#include "tui/ScopedWindow.h"
#include "tui/Tui.h"

namespace orv {

// Where the box stands: its top row, left column and width; it is as high as
// its lines and four rows of frame and margin.
struct ErrorBoxPlace {
  int row, column, width;
};

// What the box shows: the title on its top line and the lines, one a row.
struct ErrorBoxText {
  std::string title;
  std::vector<std::string> lines;
};

// Opens the box and reads no key; the box stays while the caller holds the
// window. `whereTo` ends the bottom title "Press ◄─┘ ...".
[[nodiscard]] ScopedWindow OpenErrorBox(Tui& ui, const ProgramConfig& config, const ErrorBoxText& text,
                                        const ErrorBoxPlace& place, const char* whereTo);

// Shows the box and waits for Enter or Esc, then returns to the caller.
void ShowError(Tui& ui, const ProgramConfig& config, const ErrorBoxText& text, const ErrorBoxPlace& place);
// Shows the box, waits, clears the screen and ends the program with `end`.
[[noreturn]] void ShowFatalError(Tui& ui, const ProgramConfig& config, const ErrorBoxText& text,
                                 const ErrorBoxPlace& place, const ProgramEnd& end);

}  // namespace orv

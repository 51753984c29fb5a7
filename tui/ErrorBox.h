#pragma once
// The numbered error box, showing the lines it is given (the catalogue's,
// looked up by the caller, or lines of the caller's own). A fatal error ends
// the program with its number as exit code and the message it is given (on
// stderr once the terminal is restored).
#include <string>
#include <vector>

#include "data/ErrorCatalogue.h"
#include "data/ProgramConfig.h"
#include "tui/ScopedWindow.h"
#include "tui/Tui.h"

namespace orv {

// Opens the box (a padded window) with the lines and its titles, and reads
// no key; the box stays while the caller holds the window. `whereTo` ends the
// bottom title "Press ◄─┘ ...".
[[nodiscard]] ScopedWindow OpenErrorBox(Tui& ui, const ProgramConfig& config, ErrorNumber number, const std::vector<std::string>& lines,
                  const char* whereTo);

// Shows the box with the lines and waits for Enter or Esc, then returns to
// the caller.
void ShowError(Tui& ui, const ProgramConfig& config, ErrorNumber number, const std::vector<std::string>& lines);
// Shows the box, waits, clears the screen and ends the program with the
// number as exit code and `endMessage` for stderr.
[[noreturn]] void ShowFatalError(Tui& ui, const ProgramConfig& config, ErrorNumber number,
                                 const std::vector<std::string>& lines, const std::string& endMessage);

}  // namespace orv

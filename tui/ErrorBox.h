#pragma once
// The numbered error box, showing the lines it is given (the catalogue's, or
// the caller's). A fatal error ends the program with its number as exit code
// (and its text on stderr once the terminal is restored).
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

// Shows the box and waits for Enter or Esc, then returns to the caller.
void ShowError(Tui& ui, ProgramConfig& config, ErrorNumber number);
// The same with the lines given by the caller, for a message that names what
// it is about (the catalogue holds its fixed lines).
void ShowError(Tui& ui, ProgramConfig& config, ErrorNumber number, const std::vector<std::string>& lines);
// Shows the box, waits, clears the screen and ends the program with the
// number as exit code; `reason` (the system's words, if any) follows the
// message on stderr.
[[noreturn]] void ShowFatalError(Tui& ui, ProgramConfig& config, ErrorNumber number, const std::string& reason = "");

}  // namespace orv

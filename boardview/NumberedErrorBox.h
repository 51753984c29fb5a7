#pragma once
// The numbered error box of every program: "ERROR #N" on its top line and
// the catalogue's lines (or lines of the caller's own) centred about row 12.
// A fatal one ends the program with the number as exit code and the
// catalogue's message (on stderr once the terminal is restored).
#include <string>
#include <vector>

#include "data/ErrorCatalogue.h"
#include "data/ProgramConfig.h"
#include "tui/ScopedWindow.h"
#include "tui/Tui.h"

namespace orv {

// Opens the box with the catalogue's lines and reads no key (see
// OpenErrorBox).
[[nodiscard]] ScopedWindow OpenNumberedErrorBox(Tui& ui, const ProgramConfig& config, ErrorNumber number,
                                                const char* whereTo);

// Shows the box and waits for Enter or Esc, then returns to the caller.
void ShowNumberedError(Tui& ui, const ProgramConfig& config, ErrorNumber number,
                       const std::vector<std::string>& lines);
// Shows the box with the catalogue's lines, waits and ends the program;
// `reason` follows the message on stderr.
[[noreturn]] void ShowNumberedFatalError(Tui& ui, const ProgramConfig& config, ErrorNumber number,
                                         const std::string& reason);
// The same with lines of the caller's own in the box.
[[noreturn]] void ShowNumberedFatalError(Tui& ui, const ProgramConfig& config, ErrorNumber number,
                                         const std::vector<std::string>& lines, const std::string& reason);

}  // namespace orv

#pragma once
// The numbered error box. A fatal error ends the program with its number as
// exit code (and its text on stderr once the terminal is restored).
#include <string>
#include <vector>

#include "data/ProgramConfig.h"
#include "tui/Tui.h"

namespace orv {

// The lines of a message; an unknown number gives one empty line.
const std::vector<std::string>& ErrorText(int number);

void ShowError(Tui& ui, ProgramConfig& config, int number, bool fatal);
// The same with the lines given by the caller, for a message that names what
// it is about (the catalogue holds its fixed lines).
void ShowErrorLines(Tui& ui, ProgramConfig& config, int number, const std::vector<std::string>& lines, bool fatal);

}  // namespace orv

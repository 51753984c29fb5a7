#pragma once
// The whole run: start-up, the viewer, the closing screen.
#include <filesystem>
#include <ostream>

#include "data/Settings.h"
#include "platform/Console.h"
#include "platform/ProgramFiles.h"

namespace orv {

// Runs the program on a console. Returns the exit code; the terminal is
// restored on every way out and a fatal error's or run-time error's text
// goes to `errors`.
int RunOrvane(Console& console, const Settings& settings, const ProgramFilePlaces& programFiles,
              const std::filesystem::path& boardDirectory, std::ostream& errors);

}  // namespace orv

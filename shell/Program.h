#pragma once
// The whole run: start-up, the viewer, the closing screen.
#include <filesystem>
#include <ostream>

#include "data/Settings.h"
#include "platform/Console.h"

namespace orv {

// Runs the program on a console. Returns the exit code; the terminal is
// restored on every way out and a fatal error's or run-time error's text
// goes to `errors`.
int RunOrvane(Console& console, const Settings& settings, const std::filesystem::path& programDirectory,
              const std::filesystem::path& boardDirectory, std::ostream& errors);

}  // namespace orv

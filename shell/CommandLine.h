#pragma once
// The program's few arguments. Orvane runs without any but --read-only;
// --help and --version answer on the standard output without touching the
// terminal, and anything else is a usage error, one line on the error output.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orv {

struct CommandLine {
  std::optional<int> exitCode;  // the program ends here with it: answered, or a usage error
  bool readOnly = false;        // --read-only
};

// The usage text; `programDirectory` is where the program's own files are.
std::string UsageText(const std::filesystem::path& programDirectory);

// Reads the arguments: --read-only, or --help or --version answered (exit
// code 0, or 1 when that answer cannot be written), or anything else named
// on `err` (exit code 2).
CommandLine ReadCommandLine(const std::vector<std::string>& arguments, const std::filesystem::path& programDirectory,
                            std::ostream& out, std::ostream& err);

}  // namespace orv

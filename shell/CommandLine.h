#pragma once
// The program's few arguments. Orvane runs without any; --help and --version
// answer on the standard output without touching the terminal, and anything
// else is a mistake answered with the usage on the error output.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace orv {

// Takes every --read-only out of the arguments; whether there was one.
bool TakeReadOnlyOption(std::vector<std::string>& arguments);

// The usage text; `programDirectory` is where the program's own files are.
std::string UsageText(const std::filesystem::path& programDirectory);

// Answers the arguments (at least one) and returns the exit code: 0 for
// --help or --version, 1 when that answer cannot be written, 2 for anything
// else (the wrong argument named on `err`, with the usage).
int AnswerArguments(const std::vector<std::string>& arguments, const std::filesystem::path& programDirectory,
                    std::ostream& out, std::ostream& err);

}  // namespace orv

#pragma once
// The command line of orv-setup:
//
//   orv-setup [FILE]                          the setup screen (on a terminal)
//   orv-setup --list [FILE]                   every field as "key = value"
//   orv-setup --get KEY [FILE]                one field's value
//   orv-setup --set KEY=VALUE ... [FILE]      sets fields, writes the file once
//   orv-setup --defaults [--if-missing] [FILE]  writes the default settings
//
// Without FILE, the ORV.CFG Orvane reads (see SetupTarget.h).
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ProgramFiles.h"
#include "tools/setup/SetupTarget.h"

namespace orv {

// Exit codes: 0 done, 1 a file could not be read or written, 2 a wrong
// argument, key or value, or no terminal for the setup screen.
inline constexpr int kSetupFileError = 1;
inline constexpr int kSetupUsageError = 2;

std::string SetupUsageText();

// Runs the setup screen on the target; returns the exit code.
using SetupScreenRunner = std::function<int(const SetupTarget& target)>;

int RunSetupCommand(const std::vector<std::string>& arguments, const ProgramFilePlaces& places,
                    const SetupScreenRunner& runScreen, std::ostream& out, std::ostream& err);

}  // namespace orv

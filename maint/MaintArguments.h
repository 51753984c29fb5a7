#pragma once
// orv-maint's command line, read through its command table: the options
// every command takes (--board DIR, -q/--quiet) before or after one
// command's name, and that command's own options.
#include <string>
#include <vector>

#include "maint/MaintCommand.h"

namespace orv {

// The command; throws UsageError naming what is wrong.
MaintCommand ParseMaintArguments(const std::vector<std::string>& arguments);

std::string MaintUsageText();
std::string MaintVersionText();

}  // namespace orv

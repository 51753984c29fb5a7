#pragma once
// orv-maint's whole run: the arguments answered, the command run on the
// board, and the exit code a nightly script can tell apart.
#include <ostream>
#include <string>
#include <vector>

#include "platform/ProgramFiles.h"

namespace orv {

inline constexpr int kExitUsage = 64;     // EX_USAGE
inline constexpr int kExitDataError = 65;  // EX_DATAERR: check found problems

int RunMaint(const std::vector<std::string>& arguments, const ProgramFilePlaces& places, std::ostream& out,
             std::ostream& err);

}  // namespace orv

#pragma once
// orv-maint's passes: the board opened as orv's start-up opens it (a stopped
// replacement completed first), the pass of the full-screen command run on
// it with orv-maint's views, and one summary line on `out`.
#include <ostream>

#include "maint/MaintArguments.h"
#include "platform/ProgramFiles.h"

namespace orv {

inline constexpr int kExitRefused = 75;  // EX_TEMPFAIL: nothing changed, the reason on stderr

// Returns the exit code; a failure of the board ends it with ProgramEnd.
int RunMaintPass(const MaintCommand& command, const ProgramFilePlaces& places, bool progressShown, std::ostream& out,
                 std::ostream& err);

}  // namespace orv

#pragma once
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

inline constexpr const char* kCompilationDate = "19/05-1990";

// The Program Information window: version and compilation date, then the
// help topic about the program.
CommandResult ShowProgramInfo(Session& s);

}  // namespace orv

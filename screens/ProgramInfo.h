#pragma once
#include "session/Session.h"

namespace orv {

inline constexpr const char* kCompilationDate = "19/05-1990";

// The Program Information window: version and compilation date, then the
// help topic about the program.
void ShowProgramInfo(Session& s);

}  // namespace orv

#pragma once
// F10: the top-10 menu and its four lists (callers, message writers,
// uploaders and downloaders in Kb.).
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

CommandResult ShowTopTen(Session& s);

}  // namespace orv

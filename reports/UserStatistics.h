#pragma once
// F6: totals and averages of the active users on one page, the security
// levels in use on a second.
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

CommandResult ShowUserStatistics(Session& s);

}  // namespace orv

#pragma once
// The viewer's own record commands: goto, the attribute toggles, the reset
// of today's limits, the upgrade and the security-level steps.
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// Shows the record typed; Esc keeps the one shown.
CommandResult GotoRecord(Session& s);
// Switches one attribute bit (attrib::kDeleted ... attrib::kAnsiEditor).
CommandResult ToggleAttribute(Session& s, std::uint8_t bit);
CommandResult ResetTodayLimits(Session& s);
CommandResult UpgradeUser(Session& s);
CommandResult LevelDown(Session& s);
CommandResult LevelUp(Session& s);

}  // namespace orv

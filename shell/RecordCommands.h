#pragma once
// The viewer's own record commands: goto, the attribute toggles, the reset
// of today's limits, the upgrade and the security-level steps.
#include "session/Session.h"

namespace orv {

void GotoRecord(Session& s);
// Switches one attribute bit (attrib::kDeleted ... attrib::kAnsiEditor).
void ToggleAttribute(Session& s, std::uint8_t bit);
void ResetTodayLimits(Session& s);
void UpgradeUser(Session& s);
void LevelDown(Session& s);
void LevelUp(Session& s);

}  // namespace orv

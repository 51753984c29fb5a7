#pragma once
// The viewer's own record commands: goto, the attribute toggles, the reset
// of today's limits, the upgrade and the security-level steps.
#include "session/Session.h"

namespace orv {

void GotoRecord(Session& s);
// k = 1..7 for the attribute bits 0..6.
void ToggleAttribute(Session& s, int k);
void ResetTodayLimits(Session& s);
void UpgradeUser(Session& s);
void LevelDown(Session& s);
void LevelUp(Session& s);

}  // namespace orv

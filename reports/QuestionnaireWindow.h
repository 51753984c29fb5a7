#pragma once
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// Alt-F5: shows the shown user's first entry of the questionnaire answers
// file in a scrollable window. "Y" raises the user's level to the
// configuration's upgrade level when that is higher, and writes the user.
CommandResult ShowQuestionnaire(Session& s);

}  // namespace orv

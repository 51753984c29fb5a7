#pragma once
#include "session/Session.h"

namespace orv {

// Shows the user's first entry of the questionnaire answers file in a
// scrollable window. "Y" raises the user's level to the configuration's
// upgrade level when that is higher: the result is then true and the record
// holds the new level, for the caller to write.
bool ShowQuestionnaire(Session& s, UserRecord& user);

}  // namespace orv

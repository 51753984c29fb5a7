#pragma once
// Alt-V: a validation preset of ORV.INI applied with one key, to the user
// shown (one write, through the lost-update check and the audit log as every
// change of the shown user) or, from a found-users list, to every user
// listed (one in-place pass over those records alone).
#include "data/ValidationPreset.h"
#include "replacement/InPlaceRewrite.h"
#include "session/CommandResult.h"
#include "session/ListedUsers.h"
#include "session/Session.h"

namespace orv {

// The presets' menu, then the shown user changed and written.
CommandResult ValidateShownUser(Session& s);

// The presets' menu, the confirmation "NAME for N users?", then the pass
// and what it did. A listed user whose record no longer holds the name
// listed is left alone, and said so.
void ValidateListedUsers(Session& s, const ListedUsers& users);

// The pass alone, with its ORV.LOG line naming the preset and the users.
RewriteOutcome ApplyPresetToListed(Session& s, PassProgress& progress, const ValidationPreset& preset,
                                   const ListedUsers& users);

}  // namespace orv

#pragma once
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// Writes the current user's profile to the file N.ORV (N the record
// number) in the board's directory, readable by its owner only, and offers
// to post it to the user as a private message.
CommandResult DumpUserProfile(Session& s);

}  // namespace orv

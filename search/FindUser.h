#pragma once
// F5 of the viewer: the Find user menu over the name, city, password, flag
// and criteria searches. Reads USERS.BBS only; what Alt-V in a found-users
// list does is given by the caller.
#include "session/CommandResult.h"
#include "session/ListedUsers.h"
#include "session/Session.h"

namespace orv {

// Runs the menu until a user other than the one shown is picked (the record
// the viewer shows next), the sysop returns to the viewer or presses Esc.
CommandResult FindUser(Session& s, const ListedUsersAction& onAltV);

}  // namespace orv

#pragma once
// F5 of the viewer: the Find user menu over the name, city, password and
// flag searches. Reads USERS.BBS only; writes nothing.
#include "session/Session.h"

namespace orv {

// Runs the menu until a user is picked, the sysop returns to the viewer or
// presses Esc. recordNumber (the viewer's current record on entry) is left
// on the user picked, or unchanged.
void FindUser(Session& s, int& recordNumber);

}  // namespace orv

#pragma once
// "Undo the last pass" in the Pack and Sort menus: shown while a generation
// is kept, it names the pass and its time, asks, and puts generation 1 back
// (maintenance/RestorePass); when the board changed users since that pass,
// it names them and asks again before it overwrites them.
#include <string>

#include "session/MenuCommand.h"
#include "session/Session.h"

namespace orv {

// Adds the item before the menu's separator (the menu grows by one row)
// when a generation is kept; returns its number, 0 when not added.
// `enabled` holds the menu's enable string while it runs.
int AddUndoItem(const Session& s, MenuCommand& menu, std::string& enabled);

// The item run; true when the kept pair is back in place.
bool UndoLastPass(Session& s);

}  // namespace orv

#pragma once
// The "Choose fields" window of the user list: Space chooses or drops the
// column under the pointer while the total output length allows it.
#include "reports/ListColumns.h"
#include "session/Session.h"

namespace orv {

// Starts with nothing chosen; false when the sysop leaves with Esc.
bool ChooseColumns(Session& s, ColumnChoice& chosen);

}  // namespace orv

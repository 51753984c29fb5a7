#pragma once
#include "tui/Tui.h"

namespace orv {

// The "Save changes" question of every editor; true for Yes.
bool AskSaveChanges(Tui& ui);

}  // namespace orv

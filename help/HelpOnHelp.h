#pragma once
// The summary of the help viewer's keys (F1 inside the help).
#include "help/HelpColours.h"
#include "tui/Tui.h"

namespace orv {

// Shows the summary until Enter or Esc and closes it again.
void ShowHelpOnHelp(Tui& ui, const HelpColours& colours);

}  // namespace orv

#pragma once
// The window that tells the help file is missing, or cannot be read or used;
// it names the file as it is.
#include <filesystem>

#include "help/HelpColours.h"
#include "tui/Tui.h"

namespace orv {

// Shows the window until Enter or Esc and closes it again.
void ShowHelpError(Tui& ui, const HelpColours& colours, const std::filesystem::path& fileName);

}  // namespace orv

#pragma once
// The hypertext help viewer on ORV.HLP.
#include <filesystem>
#include <string>

#include "tui/Tui.h"

namespace orv {

// Shows the page of the context keyword (the index page when it is empty or
// unknown) and lets the sysop browse until Esc; the screen is restored.
void ShowHelp(Tui& ui, const std::filesystem::path& fileName, const std::string& context);

}  // namespace orv

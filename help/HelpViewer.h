#pragma once
// The hypertext help viewer on ORV.HLP.
#include <filesystem>
#include <string>

#include "help/HelpHistory.h"
#include "tui/Tui.h"

namespace orv {

// Shows the page of the context keyword (the index page when it is empty or
// unknown) and lets the sysop browse until Esc; the screen is restored. The
// pages seen go to the history, which lasts for the whole run. The current
// attribute is kept.
void ShowHelp(Tui& ui, HelpHistory& history, const std::filesystem::path& fileName, const std::string& context);

}  // namespace orv

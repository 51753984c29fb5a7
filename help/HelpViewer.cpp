#include "help/HelpViewer.h"

namespace orv {

void ShowHelp(Tui&, const std::filesystem::path&, const std::string&) {}

}  // namespace orv

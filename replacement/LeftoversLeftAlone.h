#pragma once
// Start-up in read-only mode: what a stopped pack, sort or report left in the
// board directory (the marker USERS.RPL, USERS.ORV, LASTREAD.ORV, the hidden
// temporary files) is named in a message box and left as it is; the board is
// shown as it is.
#include <filesystem>
#include <string>
#include <vector>

#include "session/Session.h"

namespace orv {

// The leftovers' names as they are in the board directory, sorted.
std::vector<std::string> ReplacementLeftovers(const std::filesystem::path& board);

void NameLeftoversLeftAlone(Session& s);

}  // namespace orv

#pragma once
// The live view's figures, on the real program under a pseudo-terminal: the
// delay from another program's write of USERS.BBS to the frame that shows
// it (in place and by rename), and how often the program wakes while
// nothing happens.
#include <filesystem>

namespace orv::bench {

void LiveViewFigures(const std::filesystem::path& board, const std::filesystem::path& program);

}  // namespace orv::bench

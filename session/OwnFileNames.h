#pragma once
// The .ORV names this program gives files of its own in the board directory:
// the new USERS.BBS and LASTREAD.BBS of a pack or sort (which start-up
// removes when a stopped pass left them) and the profile dumps, named by
// record number (which a posting sends). A report may not take them.
#include <string>

namespace orv {

inline constexpr const char* kNewUsersFile = "USERS.ORV";
inline constexpr const char* kNewLastReadFile = "LASTREAD.ORV";

// Whether "stem.ORV" is one of those names, whatever its case.
bool IsOwnOrvName(const std::string& stem);

}  // namespace orv

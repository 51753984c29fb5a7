#pragma once
// The names this program gives files of its own in the board directory:
// the new USERS.BBS and LASTREAD.BBS of a pack or sort (which start-up
// removes when a stopped pass left them), add user's marker, and the
// profile dumps, named by record number (which a posting sends). A report
// may not take them.
#include <string>

#include "tui/LineEditor.h"

namespace orv {

inline constexpr const char* kNewUsersFile = "USERS.ORV";
inline constexpr const char* kNewLastReadFile = "LASTREAD.ORV";
// The record of an add user's intent, there only during its two appends.
inline constexpr const char* kAdditionMarker = "USERS.ADD";

// A user list's name as the sysop may type it: up to 8 printable
// characters but blank, "*", "?", "^", "|" and "~".
inline constexpr int kListNameMax = 8;
const CharSet& ListNameChars();

// Whether "stem.ORV" is one of those names, whatever its case.
bool IsOwnOrvName(const std::string& stem);

}  // namespace orv

#pragma once
// Finding users by their flag bits: four patterns of eight positions, one
// per flag set A to D, and the list of the users who have a marked flag.
#include <array>
#include <optional>
#include <string>

#include "session/Session.h"

namespace orv {

// Position k of a set's pattern is 'X' when flag k is searched for, '-'
// when not.
using FlagPatterns = std::array<std::string, 4>;

// A user matches when, for a set whose pattern holds an X, the user has the
// flag at the first X of that pattern.
bool MatchesFlagPatterns(const FlagPatterns& patterns, const UserRecord& user);

// The pattern dialog, starting with no flag marked; the patterns when the
// sysop answers Yes to "Start search?", none otherwise.
std::optional<FlagPatterns> EditFlagPatterns(Session& s);

// The dialog, the scan and the list; the record of the user picked, none
// otherwise.
std::optional<int> FlagSearch(Session& s);

}  // namespace orv

#pragma once
// Finding users by their flag bits: four patterns of eight positions, one
// per flag set A to D, and the list of the users who have a marked flag.
#include <array>
#include <optional>
#include <string>

#include "session/ListedUsers.h"
#include "session/Session.h"

namespace orv {

// Position k of a set's pattern is 'X' when flag k is searched for, '-'
// when not.
using FlagPatterns = std::array<std::string, 4>;

// Positions 1 to 8 of an edited pattern, a small x as X; positions the edit
// left empty are not searched.
std::string FlagPatternOf(const std::string& edited);

// A user matches when, for a set whose pattern holds an X, the user has the
// flag at the first X of that pattern.
bool MatchesFlagPatterns(const FlagPatterns& patterns, const UserRecord& user);

// The pattern dialog, starting with no flag marked; the patterns when the
// sysop answers Yes to "Start search?", none otherwise.
std::optional<FlagPatterns> EditFlagPatterns(Session& s);

// The dialog, the scan and the list (Alt-V in it runs onAltV); the record of
// the user picked, none otherwise.
std::optional<int> FlagSearch(Session& s, const ListedUsersAction& onAltV);

}  // namespace orv

/*
 * Decides which characters a list name may hold and which .ORV names are already taken by the
 * program itself.
 */
#include "session/OwnFileNames.h"

#include <algorithm>

#include "tui/TextHelpers.h"

namespace orv {

const CharSet& ListNameChars() {
  static const CharSet set =
      CharRange(33, 41) | CharRange(43, 62) | CharRange(64, 93) | CharRange(95, 123) | Chars({125});
  return set;
}

bool IsOwnOrvName(const std::string& stem) {
  const std::string name = UpperCase(stem) + ".ORV";
  // all_of is true for an empty range, hence the separate test.
  const bool dump = !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
  return dump || name == kNewUsersFile || name == kNewLastReadFile;
}

}  // namespace orv

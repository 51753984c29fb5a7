#include "session/OwnFileNames.h"

#include <algorithm>

#include "tui/TextHelpers.h"

namespace orv {

bool IsOwnOrvName(const std::string& stem) {
  const std::string name = UpperCase(stem) + ".ORV";
  const bool dump = !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
  return dump || name == kNewUsersFile || name == kNewLastReadFile;
}

}  // namespace orv

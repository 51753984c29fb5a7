#pragma once
// The version every program of the package shows.
#include <string>
#include <string_view>

namespace orv {

inline constexpr const char* kProgramVersion = "1.30 ";

// The program's name and its version, as --version says them.
inline std::string VersionLine(std::string_view name) {
  std::string line = std::string(name) + ' ' + kProgramVersion;
  while (line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace orv

#pragma once
// The help compiler: a parsed help source becomes the bytes of ORV.HLP.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/helpc/HelpSource.h"

namespace orv::helpc {

// The longest page line: the page window shows 49 characters.
inline constexpr int kMaxLineLength = 49;
inline constexpr int kMaxKeywordLength = 30;
inline constexpr int kMaxLinks = 39;

// Compiles the source; a source that does not fit the help file or the page
// window is refused with a HelpSourceError naming the line.
std::vector<std::uint8_t> CompileHelp(const HelpSource& source);
std::vector<std::uint8_t> CompileHelp(const std::string& sourceText);

}  // namespace orv::helpc

#include "platform/TerminalTraits.h"

#include <string_view>

namespace orv {

bool TerminalIsMonochrome(const char* term, const char* noColor) {
  if (noColor != nullptr && *noColor != '\0') return true;
  const std::string_view name = term != nullptr ? term : "";
  if (name.find("color") != std::string_view::npos || name.find("colour") != std::string_view::npos) return false;
  return name.empty() || name == "dumb" || name.starts_with("vt");
}

bool TerminalCanPositionCursor(const char* term) { return term == nullptr || std::string_view(term) != "dumb"; }

}  // namespace orv

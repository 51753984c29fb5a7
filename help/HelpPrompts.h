#pragma once
// The two small input windows of the help viewer: a keyword to find (K) and
// a page number to jump to (J).
#include <optional>
#include <string>

#include "help/HelpColours.h"
#include "tui/Tui.h"

namespace orv {

// The keyword typed and confirmed with Enter; nothing for Esc or an empty entry.
std::optional<std::string> AskKeyword(Tui& ui, const HelpColours& colours);

// A page number 1 .. lastPage typed and confirmed with Enter; nothing for
// Esc, an empty entry or a number out of range.
std::optional<int> AskPageNumber(Tui& ui, const HelpColours& colours, int lastPage);

}  // namespace orv

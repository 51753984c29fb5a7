#pragma once
// Case folding for finding users: a-z to A-Z, and the letters code page
// 437/865 holds in both cases to their capitals (æ ø å, ä ö ü, é ç ñ), so
// that a search for "MÜLLER" finds "Müller". No other character changes.
#include <cstdint>
#include <string>
#include <string_view>

#include "tui/LineEditor.h"

namespace orv {

std::uint8_t SearchFoldChar(std::uint8_t c);
std::string SearchFold(std::string text);
// The text holds `folded` (a text already folded) once folded itself; an
// empty `folded` is in every text.
bool FoldedContains(std::string_view text, std::string_view folded);
// What a search text may hold: the printable ASCII characters and the
// letters above that fold.
const CharSet& SearchTextChars();

}  // namespace orv

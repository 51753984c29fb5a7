#pragma once
// Texts of the generated board in the board's code page (437, with the
// Nordic letters of 865).
#include <optional>
#include <string>
#include <string_view>

namespace orv {

// UTF-8 to board bytes for ASCII and the letters the board code page shares
// with Latin-1 (æ ø å Æ Ø Å ä ö ü Ä Ö Ü é); nullopt for anything else.
std::optional<std::string> Utf8ToBoardText(std::string_view utf8);

// Upper case of board text: ASCII letters and æ ø å.
std::string BoardUpperCase(std::string text);

}  // namespace orv

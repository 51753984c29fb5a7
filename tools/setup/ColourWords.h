#pragma once
// Attribute bytes in words: "yellow on blue", "light cyan on black",
// "blink white on red". The sixteen text-mode colour names for the text, the
// first eight for the background.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

// The name of colour 0..15 ("light grey").
const char* ColourName(int colour);
// The attribute in words.
std::string ColourWords(std::uint8_t attr);
// Words as ColourWords writes them (any case, "gray" for "grey", blanks as
// they come) or a number 0..255 (decimal, or hexadecimal after 0x); nothing
// when the text is neither, with the reason in `why`.
std::optional<std::uint8_t> ParseColour(std::string_view text, std::string& why);

}  // namespace orv

/*
 * Brings names into the board's one-byte character set and changes their case there.
 * Utf8ToBoardText gives up with nullopt at the first character it cannot map, so a caller never
 * gets a partly converted name.
 */
#include "tools/mkboard/BoardText.h"

#include <cstdint>
#include <utility>

namespace orv {

namespace {

// Latin-1 code point, board byte.
constexpr std::pair<std::uint16_t, std::uint8_t> kLetters[] = {
    {0xE6, 0x91}, {0xF8, 0x9B}, {0xE5, 0x86}, {0xC6, 0x92}, {0xD8, 0x9D}, {0xC5, 0x8F}, {0xE4, 0x84},
    {0xF6, 0x94}, {0xFC, 0x81}, {0xC4, 0x8E}, {0xD6, 0x99}, {0xDC, 0x9A}, {0xE9, 0x82},
};

}  // namespace

std::optional<std::string> Utf8ToBoardText(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(utf8[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    // Only two-byte sequences pass; control characters, 0x7F and longer sequences end here.
    if ((c & 0xE0) != 0xC0 || i + 1 >= utf8.size()) return std::nullopt;
    const auto next = static_cast<std::uint8_t>(utf8[i + 1]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // For ø the bytes C3 B8 give (3 << 6) | 0x38 = 0xF8, which the table turns into 0x9B.
    const std::uint16_t codePoint = static_cast<std::uint16_t>(((c & 0x1F) << 6) | (next & 0x3F));
    bool found = false;
    for (const auto& [latin1, board] : kLetters) {
      if (latin1 == codePoint) {
        out += static_cast<char>(board);
        found = true;
      }
    }
    if (!found) return std::nullopt;
    // Steps over the second byte of the pair.
    ++i;
  }
  return out;
}

std::string BoardUpperCase(std::string text) {
  for (char& ch : text) {
    // Without the cast a signed char would be negative and match none of these cases.
    switch (static_cast<std::uint8_t>(ch)) {
      case 0x91: ch = '\x92'; break;  // æ Æ
      case 0x9B: ch = '\x9D'; break;  // ø Ø
      case 0x86: ch = '\x8F'; break;  // å Å
      default:
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
  }
  return text;
}

}  // namespace orv

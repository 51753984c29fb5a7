#include "platform/BiosKeys.h"

#include <array>
#include <cctype>
#include <string_view>

namespace orv {

namespace {

constexpr Key kNone{0, 0};

struct NamedCodes {
  Key plain, shift, ctrl, alt;
};

// In the order of NamedKey.
constexpr std::array<NamedCodes, 43> kNamed = {{
    {{0, 0x3B}, {0, 0x54}, {0, 0x5E}, {0, 0x68}},  // F1
    {{0, 0x3C}, {0, 0x55}, {0, 0x5F}, {0, 0x69}},
    {{0, 0x3D}, {0, 0x56}, {0, 0x60}, {0, 0x6A}},
    {{0, 0x3E}, {0, 0x57}, {0, 0x61}, {0, 0x6B}},
    {{0, 0x3F}, {0, 0x58}, {0, 0x62}, {0, 0x6C}},
    {{0, 0x40}, {0, 0x59}, {0, 0x63}, {0, 0x6D}},
    {{0, 0x41}, {0, 0x5A}, {0, 0x64}, {0, 0x6E}},
    {{0, 0x42}, {0, 0x5B}, {0, 0x65}, {0, 0x6F}},
    {{0, 0x43}, {0, 0x5C}, {0, 0x66}, {0, 0x70}},
    {{0, 0x44}, {0, 0x5D}, {0, 0x67}, {0, 0x71}},  // F10
    {{0, 0x85}, {0, 0x87}, {0, 0x89}, {0, 0x8B}},  // F11
    {{0, 0x86}, {0, 0x88}, {0, 0x8A}, {0, 0x8C}},  // F12
    {{0, 0x48}, {0, 0x48}, {0, 0x8D}, {0, 0x98}},  // Up
    {{0, 0x50}, {0, 0x50}, {0, 0x91}, {0, 0xA0}},  // Down
    {{0, 0x4B}, {0, 0x4B}, {0, 0x73}, {0, 0x9B}},  // Left
    {{0, 0x4D}, {0, 0x4D}, {0, 0x74}, {0, 0x9D}},  // Right
    {{0, 0x4C}, {0, 0x4C}, {0, 0x8F}, kNone},      // Center (keypad 5)
    {{0, 0x47}, {0, 0x47}, {0, 0x77}, {0, 0x97}},  // Home
    {{0, 0x4F}, {0, 0x4F}, {0, 0x75}, {0, 0x9F}},  // End
    {{0, 0x49}, {0, 0x49}, {0, 0x84}, {0, 0x99}},  // PageUp
    {{0, 0x51}, {0, 0x51}, {0, 0x76}, {0, 0xA1}},  // PageDown
    {{0, 0x52}, {0, 0x52}, {0, 0x92}, {0, 0xA2}},  // Insert
    {{0, 0x53}, {0, 0x53}, {0, 0x93}, {0, 0xA3}},  // Delete
    {{0x0D, 0x1C}, {0x0D, 0x1C}, {0x0A, 0x1C}, {0, 0x1C}},  // Enter
    {{0x09, 0x0F}, {0, 0x0F}, {0, 0x94}, {0, 0xA5}},        // Tab
    {{0x08, 0x0E}, {0x08, 0x0E}, {0x7F, 0x0E}, {0, 0x0E}},  // Backspace
    {{0x1B, 0x01}, {0x1B, 0x01}, {0x1B, 0x01}, {0, 0x01}},  // Escape
    {{'-', 0x4A}, {'-', 0x4A}, {0, 0x8E}, {0, 0x4A}},       // keypad minus
    {{'+', 0x4E}, {'+', 0x4E}, {0, 0x90}, {0, 0x4E}},       // keypad plus
    {{'*', 0x37}, {'*', 0x37}, {0, 0x96}, {0, 0x37}},       // keypad times
    {{'/', 0x35}, {'/', 0x35}, {0, 0x95}, {0, 0xA4}},       // keypad divide
    {{0x0D, 0x1C}, {0x0D, 0x1C}, {0x0A, 0x1C}, {0, 0xA6}},  // keypad Enter
    {{'.', 0x53}, {'.', 0x53}, {0, 0x93}, kNone},           // keypad point
    {{'0', 0x52}, {'0', 0x52}, {0, 0x92}, kNone},           // keypad digits
    {{'1', 0x4F}, {'1', 0x4F}, {0, 0x75}, kNone},
    {{'2', 0x50}, {'2', 0x50}, {0, 0x91}, kNone},
    {{'3', 0x51}, {'3', 0x51}, {0, 0x76}, kNone},
    {{'4', 0x4B}, {'4', 0x4B}, {0, 0x73}, kNone},
    {{'5', 0x4C}, {'5', 0x4C}, {0, 0x8F}, kNone},
    {{'6', 0x4D}, {'6', 0x4D}, {0, 0x74}, kNone},
    {{'7', 0x47}, {'7', 0x47}, {0, 0x77}, kNone},
    {{'8', 0x48}, {'8', 0x48}, {0, 0x8D}, kNone},
    {{'9', 0x49}, {'9', 0x49}, {0, 0x84}, kNone},
}};

// The scan codes of the US keyboard's keys, by the characters they type
// unshifted and shifted.
struct KeyRow {
  std::string_view chars;
  std::string_view shifted;
  std::uint8_t firstScan;
};
constexpr std::array<KeyRow, 4> kRows = {{
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
}};

std::uint8_t ScanOf(char32_t ch) {
  if (ch == ' ') return 0x39;
  for (const KeyRow& row : kRows) {
    for (std::string_view chars : {row.chars, row.shifted}) {
      const std::size_t at = chars.find(static_cast<char>(ch));
      if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.firstScan + at);
    }
  }
  return 0;
}

std::optional<Key> Known(Key key) { return key == kNone ? std::nullopt : std::optional<Key>(key); }

}  // namespace

Modifiers ModifiersFromParameter(int parameter) {
  const int bits = parameter > 0 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & 2) != 0 || (bits & 8) != 0, (bits & 4) != 0};
}

std::optional<Key> BiosKeyOf(NamedKey key, Modifiers mods) {
  const NamedCodes& codes = kNamed[static_cast<std::size_t>(key)];
  if (mods.alt) return Known(codes.alt);
  if (mods.ctrl) return Known(codes.ctrl);
  return Known(mods.shift ? codes.shift : codes.plain);
}

std::optional<Key> BiosKeyOfChar(char32_t ch, Modifiers mods) {
  if (ch < 0x20 || ch > 0x7E) return std::nullopt;
  const std::uint8_t scan = ScanOf(ch);
  const auto c = static_cast<std::uint8_t>(ch);
  const bool letter = std::isalpha(c) != 0;
  if (mods.alt) {
    if (ch == ' ') return Key{' ', 0x39};
    if (ch >= '1' && ch <= '9') return Key{0, static_cast<std::uint8_t>(0x78 + (ch - '1'))};
    if (ch == '0' || ch == ')') return Key{0, 0x81};
    if (ch == '-' || ch == '_') return Key{0, 0x82};
    if (ch == '=' || ch == '+') return Key{0, 0x83};
    return Key{0, scan};
  }
  if (mods.ctrl) {
    if (letter) return Key{static_cast<std::uint8_t>(c & 0x1F), scan};
    switch (ch) {
      case ' ': return Key{' ', 0x39};
      case '[': case '{': return Key{0x1B, 0x1A};
      case ']': case '}': return Key{0x1D, 0x1B};
      case '\\': case '|': return Key{0x1C, 0x2B};
      case '2': case '@': return Key{0x00, 0x03};
      case '6': case '^': return Key{0x1E, 0x07};
      case '-': case '_': return Key{0x1F, 0x0C};
      default: return std::nullopt;
    }
  }
  if (mods.shift && letter) return Key{static_cast<std::uint8_t>(std::toupper(c)), scan};
  return Key{c, scan};
}

}  // namespace orv

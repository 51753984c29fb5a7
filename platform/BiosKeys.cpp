/*
 * Turns a key and its modifiers into a character and scan code pair. Named keys are looked up in a
 * table indexed by the enum, while printable ASCII characters are worked out by rule. Both ways
 * test Alt first, then Ctrl, then Shift, and the first one held decides alone. An empty result
 * means that the combination has no code.
 */
#include "platform/BiosKeys.h"

#include <array>
#include <cctype>

#include "platform/ScanCodes.h"

namespace orv {

namespace {

// Marks a gap in the table; Known turns it into an empty result, so callers do not see it as a
// key.
constexpr Key kNone{0, 0};

// The table rows rely on this member order. Each entry is a character and a scan code, with
// character 0 where the scan code alone tells the key.
struct NamedCodes {
  Key plain, shift, ctrl, alt;
};

// In the order of NamedKey.
constexpr std::array<NamedCodes, 43> kNamed = {{
    {{0, scan::kF1}, {0, scan::kShiftF1}, {0, scan::kCtrlF1}, {0, scan::kAltF1}},
    {{0, scan::kF2}, {0, scan::kShiftF2}, {0, scan::kCtrlF2}, {0, scan::kAltF2}},
    {{0, scan::kF3}, {0, scan::kShiftF3}, {0, scan::kCtrlF3}, {0, scan::kAltF3}},
    {{0, scan::kF4}, {0, scan::kShiftF4}, {0, scan::kCtrlF4}, {0, scan::kAltF4}},
    {{0, scan::kF5}, {0, scan::kShiftF5}, {0, scan::kCtrlF5}, {0, scan::kAltF5}},
    {{0, scan::kF6}, {0, scan::kShiftF6}, {0, scan::kCtrlF6}, {0, scan::kAltF6}},
    {{0, scan::kF7}, {0, scan::kShiftF7}, {0, scan::kCtrlF7}, {0, scan::kAltF7}},
    {{0, scan::kF8}, {0, scan::kShiftF8}, {0, scan::kCtrlF8}, {0, scan::kAltF8}},
    {{0, scan::kF9}, {0, scan::kShiftF9}, {0, scan::kCtrlF9}, {0, scan::kAltF9}},
    {{0, scan::kF10}, {0, scan::kShiftF10}, {0, scan::kCtrlF10}, {0, scan::kAltF10}},
    {{0, scan::kF11}, {0, scan::kShiftF11}, {0, scan::kCtrlF11}, {0, scan::kAltF11}},
    {{0, scan::kF12}, {0, scan::kShiftF12}, {0, scan::kCtrlF12}, {0, scan::kAltF12}},
    {{0, scan::kUp}, {0, scan::kUp}, {0, scan::kCtrlUp}, {0, scan::kAltUp}},
    {{0, scan::kDown}, {0, scan::kDown}, {0, scan::kCtrlDown}, {0, scan::kAltDown}},
    {{0, scan::kLeft}, {0, scan::kLeft}, {0, scan::kCtrlLeft}, {0, scan::kAltLeft}},
    {{0, scan::kRight}, {0, scan::kRight}, {0, scan::kCtrlRight}, {0, scan::kAltRight}},
    {{0, scan::kCenter}, {0, scan::kCenter}, {0, scan::kCtrlCenter}, kNone},  // keypad 5
    {{0, scan::kHome}, {0, scan::kHome}, {0, scan::kCtrlHome}, {0, scan::kAltHome}},
    {{0, scan::kEnd}, {0, scan::kEnd}, {0, scan::kCtrlEnd}, {0, scan::kAltEnd}},
    {{0, scan::kPgUp}, {0, scan::kPgUp}, {0, scan::kCtrlPgUp}, {0, scan::kAltPgUp}},
    {{0, scan::kPgDn}, {0, scan::kPgDn}, {0, scan::kCtrlPgDn}, {0, scan::kAltPgDn}},
    {{0, scan::kIns}, {0, scan::kIns}, {0, scan::kCtrlIns}, {0, scan::kAltIns}},
    {{0, scan::kDel}, {0, scan::kDel}, {0, scan::kCtrlDel}, {0, scan::kAltDel}},
    {{0x0D, scan::kEnter}, {0x0D, scan::kEnter}, {0x0A, scan::kEnter}, {0, scan::kEnter}},
    {{0x09, scan::kTab}, {0, scan::kTab}, {0, scan::kCtrlTab}, {0, scan::kAltTab}},
    {{0x08, scan::kBackspace}, {0x08, scan::kBackspace}, {0x7F, scan::kBackspace}, {0, scan::kBackspace}},
    {{0x1B, scan::kEsc}, {0x1B, scan::kEsc}, {0x1B, scan::kEsc}, {0, scan::kEsc}},
    {{'-', scan::kPadMinus}, {'-', scan::kPadMinus}, {0, scan::kCtrlPadMinus}, {0, scan::kPadMinus}},
    {{'+', scan::kPadPlus}, {'+', scan::kPadPlus}, {0, scan::kCtrlPadPlus}, {0, scan::kPadPlus}},
    {{'*', scan::kPadTimes}, {'*', scan::kPadTimes}, {0, scan::kCtrlPadTimes}, {0, scan::kPadTimes}},
    {{'/', scan::kPadDivide}, {'/', scan::kPadDivide}, {0, scan::kCtrlPadDivide}, {0, scan::kAltPadDivide}},
    {{0x0D, scan::kEnter}, {0x0D, scan::kEnter}, {0x0A, scan::kEnter}, {0, scan::kAltPadEnter}},  // keypad Enter
    {{'.', scan::kDel}, {'.', scan::kDel}, {0, scan::kCtrlDel}, kNone},  // keypad point
    {{'0', scan::kIns}, {'0', scan::kIns}, {0, scan::kCtrlIns}, kNone},  // keypad digits
    {{'1', scan::kEnd}, {'1', scan::kEnd}, {0, scan::kCtrlEnd}, kNone},
    {{'2', scan::kDown}, {'2', scan::kDown}, {0, scan::kCtrlDown}, kNone},
    {{'3', scan::kPgDn}, {'3', scan::kPgDn}, {0, scan::kCtrlPgDn}, kNone},
    {{'4', scan::kLeft}, {'4', scan::kLeft}, {0, scan::kCtrlLeft}, kNone},
    {{'5', scan::kCenter}, {'5', scan::kCenter}, {0, scan::kCtrlCenter}, kNone},
    {{'6', scan::kRight}, {'6', scan::kRight}, {0, scan::kCtrlRight}, kNone},
    {{'7', scan::kHome}, {'7', scan::kHome}, {0, scan::kCtrlHome}, kNone},
    {{'8', scan::kUp}, {'8', scan::kUp}, {0, scan::kCtrlUp}, kNone},
    {{'9', scan::kPgUp}, {'9', scan::kPgUp}, {0, scan::kCtrlPgUp}, kNone},
}};

std::optional<Key> Known(Key key) { return key == kNone ? std::nullopt : std::optional<Key>(key); }

}  // namespace

Modifiers ModifiersFromParameter(int parameter) {
  // The parameter is one more than the bits: 6 gives 5, which is Shift and Ctrl. Zero or less
  // counts as no modifiers.
  const int bits = parameter > 0 ? parameter - 1 : 0;
  // In the order of the struct's members: shift, alt, ctrl. Parameter 10 gives bits 9, Shift and
  // Meta, and so reads as Shift and Alt.
  return {(bits & 1) != 0, (bits & 2) != 0 || (bits & 8) != 0, (bits & 4) != 0};
}

std::optional<Key> BiosKeyOf(NamedKey key, Modifiers mods) {
  // The enum value is the index, without a range check. A new NamedKey needs its row at the same
  // position and a larger array, or the keys after it get their neighbours' codes.
  const NamedCodes& codes = kNamed[static_cast<std::size_t>(key)];
  // No falling back: Alt with keypad 5 is empty even when Ctrl is held too.
  if (mods.alt) return Known(codes.alt);
  if (mods.ctrl) return Known(codes.ctrl);
  return Known(mods.shift ? codes.shift : codes.plain);
}

std::optional<Key> BiosKeyOfChar(char32_t ch, Modifiers mods) {
  // Also makes the narrowing below lossless and keeps the argument of isalpha in its valid range.
  if (ch < 0x20 || ch > 0x7E) return std::nullopt;
  const auto c = static_cast<std::uint8_t>(ch);
  const std::uint8_t code = scan::OfChar(static_cast<char>(c));
  const bool letter = std::isalpha(c) != 0;
  if (mods.alt) {
    if (ch == ' ') return Key{' ', code};
    // Relies on the Alt codes of 1 to 9 being consecutive: Alt-3 is kAlt1 + 2.
    if (ch >= '1' && ch <= '9') return Key{0, static_cast<std::uint8_t>(scan::kAlt1 + (ch - '1'))};
    // Either character of the key is accepted, so Shift held along with Alt makes no difference to
    // this key.
    if (ch == '0' || ch == ')') return Key{0, scan::kAlt0};
    if (ch == '-' || ch == '_') return Key{0, scan::kAltMinus};
    if (ch == '=' || ch == '+') return Key{0, scan::kAltEquals};
    // The rest, letters among them, keep their key's scan code and lose the character.
    return Key{0, code};
  }
  if (mods.ctrl) {
    // The low five bits are the same for both cases: c (0x63) and C (0x43) both give 3.
    if (letter) return Key{static_cast<std::uint8_t>(c & 0x1F), code};
    // The control characters of the punctuation keys that have one.
    switch (ch) {
      case ' ': return Key{' ', code};
      // The character equals that of Esc; the scan code is what can tell the two keys apart.
      case '[': case '{': return Key{0x1B, code};
      case ']': case '}': return Key{0x1D, code};
      case '\\': case '|': return Key{0x1C, code};
      // The character is 0 here, so the key is known by its scan code alone.
      case '2': case '@': return Key{0x00, code};
      case '6': case '^': return Key{0x1E, code};
      case '-': case '_': return Key{0x1F, code};
      default: return std::nullopt;
    }
  }
  // Only letters need changing, as other characters are passed on as they were typed: an
  // exclamation mark is already the shifted one.
  if (mods.shift && letter) return Key{static_cast<std::uint8_t>(std::toupper(c)), code};
  return Key{c, code};
}

}  // namespace orv

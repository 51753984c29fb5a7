#pragma once
// EditLine: the one single-line field editor of the program.
#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "tui/Tui.h"

namespace orv {

using CharSet = std::bitset<256>;

CharSet CharRange(std::uint8_t first, std::uint8_t last);
CharSet Chars(std::initializer_list<std::uint8_t> chars);

// The allowed sets the program uses.
namespace allowed {
const CharSet& Digits();
const CharSet& DigitsMinus();  // signed numbers and dates
const CharSet& DigitsColon();  // times
const CharSet& Printable();    // 32..126
const CharSet& AllChars();     // 32..254
const CharSet& WordChars();    // letters, digits, underscore
const CharSet& FlagChars();    // "-", "X", "x"
}  // namespace allowed

// A press of the left button outside the field: a terminator when the set
// holds it (no key has this code). A press inside the field moves the
// cursor there.
inline constexpr std::uint8_t kClickTerminator = 0xFF;

// The terminator sets: plain Esc, Enter, Ctrl-Enter and Tab by character,
// extended keys by scan code.
namespace terminators {
const CharSet& EnterEsc();
const CharSet& EnterEscF1();
const CharSet& Form();          // Enter, Esc, F1, Home, cursor up, End, cursor down, a click
const CharSet& EnterEscF1F10UpDown();
}  // namespace terminators

struct EditResult {
  std::uint8_t terminator = 0;  // the character (plain key) or scan code (extended key)
  bool changed = false;
  // For kClickTerminator: the cell pressed, in output-region positions.
  WindowStack::RegionCell click{0, 0};
  int position = 1;  // the cursor's position in the text when the edit ended
};

// How far the cursor goes: just past the text (up to maxLength + 1), or only
// within the field's maxLength positions (a field always full, such as the
// flags, whose cursor stays on a character).
enum class CursorReach { PastTheText, InsideTheField };

// Where a click falls in a field at (row, column) of the region, width cells
// wide: the start position for EditLine (1-based, at most one past the
// text), or nothing when it falls elsewhere.
std::optional<int> ClickInField(const EditResult& result, int row, int column, int width, const std::string& text);

// Sees every key EditLine reads before EditLine acts on it: it may change the
// key, or return false to drop it (making whatever sound it wants).
using KeyFilter = std::function<bool(Key&)>;

// Sees the text after every key that changed it, before the next key is read
// (a figure that follows what is typed).
using TextFollower = std::function<void(const std::string&)>;

// Edits text in place in a field at (row, column) of the output region, in the
// current attribute. The text must not be longer than maxLength on entry.
EditResult EditLine(Tui& ui, std::string& text, int row, int column, int maxLength, int startPos, bool insertMode,
                    const CharSet& allowedChars, const CharSet& terminatorKeys, const KeyFilter& filter = {},
                    CursorReach reach = CursorReach::PastTheText, const TextFollower& follower = {});

}  // namespace orv

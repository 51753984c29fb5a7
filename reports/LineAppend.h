#pragma once
// Building report lines in place: a whole list is tens of thousands of
// lines, so each field is appended to its line rather than made as a text
// of its own.
#include <charconv>
#include <string>
#include <string_view>

namespace orv {

// The text cut to width, then blanks up to width (left-aligned).
inline void AppendPadded(std::string& line, std::string_view text, std::size_t width) {
  text = text.substr(0, width);
  line += text;
  line.append(width - text.size(), ' ');
}

// The number right-aligned in width with blanks; a longer number is kept whole.
inline void AppendRightAligned(std::string& line, long n, std::size_t width) {
  char digits[24];
  const auto length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
  if (length < width) line.append(width - length, ' ');
  line.append(digits, length);
}

// The number left-aligned in width with blanks; a longer number is cut.
inline void AppendLeftAligned(std::string& line, long n, std::size_t width) {
  char digits[24];
  const auto length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
  AppendPadded(line, std::string_view(digits, length), width);
}

}  // namespace orv

/*
 * Turns integers into decimal text and back, and pads texts to a width. Parsing keeps to the
 * 32-bit range however wide long is.
 */
#include "data/NumberText.h"

#include <cstdint>
#include <limits>

namespace orv {

std::string LongToStr(long n) { return std::to_string(n); }

bool TryStrToLong(std::string_view s, long& value) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  // Blanks alone or a lone sign hold no digit and are invalid.
  if (i >= s.size()) return false;
  long long result = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    result = result * 10 + (s[i] - '0');
    // Lets 2147483648 pass, which is valid behind a minus sign; testing after each digit also
    // keeps result from overflowing.
    if (result > std::numeric_limits<std::int32_t>::max() + 1LL) return false;
  }
  if (negative) result = -result;
  // Refuses 2147483648 without a minus sign.
  if (result > std::numeric_limits<std::int32_t>::max()) return false;
  value = static_cast<long>(result);
  return true;
}

long StrToLong(std::string_view s) {
  long value = 0;
  return TryStrToLong(s, value) ? value : 0;
}

std::string Replicate(char ch, int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ch) : std::string(); }

std::string PadLeft(const std::string& s, int width, char ch) {
  // Longer texts lose their end: "12345" in width 3 becomes "123", while RightAligned keeps all
  // five digits.
  const std::string cut = s.substr(0, static_cast<std::size_t>(width < 0 ? 0 : width));
  return Replicate(ch, width - static_cast<int>(cut.size())) + cut;
}

std::string PadRight(const std::string& s, int width, char ch) {
  const std::string cut = s.substr(0, static_cast<std::size_t>(width < 0 ? 0 : width));
  return cut + Replicate(ch, width - static_cast<int>(cut.size()));
}

std::string RightAligned(long n, int width) {
  const std::string text = LongToStr(n);
  return Replicate(' ', width - static_cast<int>(text.size())) + text;
}

}  // namespace orv

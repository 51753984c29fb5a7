/*
 * Changes the case of one-byte texts and groups digits. UpCaseChar also maps three letters beyond
 * ASCII, and UpperCase and CapitalizeName go through it, while LowerCase changes only A to Z.
 */
#include "tui/TextHelpers.h"

#include <cctype>

namespace orv {

std::uint8_t UpCaseChar(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 32);
  switch (c) {
    case 0x91: return 0x92;  // æ Æ
    case 0x9B: return 0x9D;  // ø Ø
    case 0x86: return 0x8F;  // å Å
    default: return c;
  }
}

std::string UpperCase(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(UpCaseChar(static_cast<std::uint8_t>(c)));
  return out;
}

std::string LowerCase(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

std::string CapitalizeName(const std::string& s) {
  std::string out = LowerCase(s);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i == 0 || out[i - 1] == ' ' || out[i - 1] == '-' || out[i - 1] == '.') {
      out[i] = static_cast<char>(UpCaseChar(static_cast<std::uint8_t>(out[i])));
    }
  }
  return out;
}

std::string FormatThousands(const std::string& digits) {
  std::string out = digits;
  int separators = 0;
  // Works from the right, so that the positions still to come stay valid: 1234567 becomes 1234.567
  // and then 1.234.567. Stopping at 0 keeps a separator from leading the text.
  for (int at = static_cast<int>(out.size()) - 3; at > 0 && separators < 5; at -= 3, ++separators) {
    out.insert(static_cast<std::size_t>(at), ".");
  }
  return out;
}

}  // namespace orv

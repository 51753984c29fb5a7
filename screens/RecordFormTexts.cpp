/*
 * Turns typed form text into the shapes a record stores: recased passwords, fixed-width times and
 * dates, and 16-bit numbers.
 */
#include "screens/RecordFormTexts.h"

#include "tui/TextHelpers.h"

namespace orv {

namespace {

// The mask with every '#' replaced by the text's character at that position.
std::string Masked(const std::string& text, const std::string& mask) {
  std::string out = mask;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // A separator uses up a text position too: "1234" under "##:##" becomes "12:4 ", the 3 giving
    // way to the colon.
    if (out[i] == '#') out[i] = i < text.size() ? text[i] : ' ';
  }
  return out;
}

}  // namespace

std::string PasswordCasing(const std::string& text) {
  std::string out = LowerCase(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if ((i == 0 || out[i - 1] == ' ') && out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 32);
  }
  return out;
}

std::string TimeOfText(const std::string& text) { return Masked(text, "##:##"); }
std::string DateOfText(const std::string& text) { return Masked(text, "##-##-##"); }

std::uint16_t NumberOfText(const std::string& text) {
  // 65537 becomes 1 and -1 becomes 65535, which a cast to a signed 16-bit type turns back into -1.
  return static_cast<std::uint16_t>(static_cast<unsigned long>(StrToLong(text)) & 0xFFFFU);
}

}  // namespace orv

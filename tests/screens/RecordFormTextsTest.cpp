/*
 * Checks the conversions from typed text to stored value: casing of passwords and names, fixed
 * separators in times and dates, and 16-bit numbers. Each test is a table of inputs with the
 * expected results.
 */
#include "screens/RecordFormTexts.h"

#include <gtest/gtest.h>

#include "tui/TextHelpers.h"

namespace orv {
namespace {

TEST(RecordFormTexts, TextsAsStored) {
  struct Case {
    // A function pointer lets one table cover all four text conversions.
    std::string (*store)(const std::string&);
    const char* typed;
    const char* stored;
  } cases[] = {
      {PasswordCasing, "secret word", "Secret Word"},
      {PasswordCasing, "MIXED cAsE x", "Mixed Case X"},
      {PasswordCasing, "a", "A"},
      {PasswordCasing, "  two  blanks", "  Two  Blanks"},
      {PasswordCasing, "1abc 2def", "1abc 2def"},
      {PasswordCasing, "", ""},
      {TimeOfText, "12345", "12:45"},
      {TimeOfText, "12:45", "12:45"},
      {TimeOfText, "123", "12:  "},
      {TimeOfText, "", "  :  "},
      {DateOfText, "05-19-90", "05-19-90"},
      {DateOfText, "05019990", "05-19-90"},
      {DateOfText, "05-19", "05-19-  "},
      {CapitalizeName, "JOHN o'brien-SMITH", "John O'brien-Smith"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.store(c.typed), c.stored) << c.typed;
}

TEST(RecordFormTexts, NumbersKeepTheirLow16Bits) {
  // 99999 - 65536 = 34463; an empty text and one with a letter in it both give 0.
  const std::pair<const char*, std::uint16_t> cases[] = {
      {"0", 0}, {"65535", 65535}, {"65536", 0}, {"70000", 4464}, {"99999", 34463}, {"", 0}, {"12a", 0},
  };
  for (const auto& [typed, stored] : cases) EXPECT_EQ(NumberOfText(typed), stored) << typed;
}

}  // namespace
}  // namespace orv

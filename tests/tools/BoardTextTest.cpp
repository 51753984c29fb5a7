/*
 * Checks the conversion of UTF-8 names into the board's single-byte text, where a refusal is
 * nullopt, and the upper-casing done on the converted bytes.
 */
#include "tools/mkboard/BoardText.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(Utf8ToBoardText, NordicLettersBecomeCodePage865Bytes) {
  EXPECT_EQ(Utf8ToBoardText("\xC3\xA6\xC3\xB8\xC3\xA5\xC3\x86\xC3\x98\xC3\x85"), "\x91\x9B\x86\x92\x9D\x8F");
  EXPECT_EQ(Utf8ToBoardText("Bj\xC3\xB8rn"), "Bj\x9Brn");
  EXPECT_EQ(Utf8ToBoardText("Plain Name"), "Plain Name");
}

TEST(Utf8ToBoardText, RefusesWhatTheBoardCannotShow) {
  EXPECT_EQ(Utf8ToBoardText("\xE2\x82\xAC"), std::nullopt);  // euro sign
  EXPECT_EQ(Utf8ToBoardText("Bj\x9Brn"), std::nullopt);      // not UTF-8
  EXPECT_EQ(Utf8ToBoardText("tab\there"), std::nullopt);
}

TEST(BoardUpperCase, AsciiAndNordicLetters) {
  // Nordic letters fold in pairs: 9B to 9D, 91 to 92, 86 to 8F.
  EXPECT_EQ(BoardUpperCase("bj\x9Brn \x91r\x86"), "BJ\x9DRN \x92R\x8F");
}

}  // namespace
}  // namespace orv

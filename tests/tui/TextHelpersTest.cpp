/*
 * Pins the edge cases of the text helpers: malformed numbers, over-long text, letters above ASCII
 * and digit grouping.
 */
#include "tui/TextHelpers.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(TextHelpers, ConversionsAndPadding) {
  EXPECT_EQ(StrToLong(" 42"), 42);
  EXPECT_EQ(StrToLong("4x2"), 0);
  EXPECT_EQ(StrToLong(""), 0);
  EXPECT_EQ(StrToLong("-17"), -17);
  EXPECT_EQ(StrToLong("99999999999"), 0);
  EXPECT_EQ(LongToStr(-5), "-5");
  // Text that is too long loses its end here, whereas RightAligned lets a wide number through
  // whole.
  EXPECT_EQ(PadLeft("12345", 3), "123");
  EXPECT_EQ(PadLeft("7", 3, '0'), "007");
  EXPECT_EQ(PadRight("ab", 4, '.'), "ab..");
  EXPECT_EQ(Replicate('x', -1), "");
  EXPECT_EQ(RightAligned(99, 4), "  99");
  EXPECT_EQ(RightAligned(123456, 4), "123456");
}

TEST(TextHelpers, CaseOfNordicLetters) {
  // The literals are split because a hex escape would swallow a following B or d as another digit.
  EXPECT_EQ(UpperCase("bl\x86" "b\x91r gr\x9B" "d"), "BL\x8F" "B\x92R GR\x9D" "D");
  // Not the reverse of UpperCase: 0x8F stays as it is.
  EXPECT_EQ(LowerCase("ABC\x8F"), "abc\x8F");
  EXPECT_EQ(CapitalizeName("ANNE-MARIE DE LA CRUZ"), "Anne-Marie De La Cruz");
  EXPECT_EQ(CapitalizeName("DR.NO"), "Dr.No");
  EXPECT_EQ(CapitalizeName("\x86se"), "\x8Fse");
}

TEST(TextHelpers, FormatThousands) {
  EXPECT_EQ(FormatThousands("1234567"), "1.234.567");
  EXPECT_EQ(FormatThousands("1234"), "1.234");
  EXPECT_EQ(FormatThousands("999"), "999");
  EXPECT_EQ(FormatThousands("123456"), "123.456");
}

}  // namespace
}  // namespace orv

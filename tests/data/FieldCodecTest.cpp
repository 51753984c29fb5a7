/*
 * Tests how numbers and texts are stored in a record's bytes: numbers low byte first, texts as a
 * length byte followed by the characters. Each check looks at the raw bytes, as a wrong order used
 * for both writing and reading would still give the value back.
 */
#include "data/FieldCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace orv {
namespace {

TEST(FieldCodec, SixteenBitNumbersAreLittleEndian) {
  std::array<std::uint8_t, 4> b{};
  // An odd offset with a zero on either side shows that exactly two bytes are written.
  PutU16(b, 1, 0x1234);
  EXPECT_EQ(b, (std::array<std::uint8_t, 4>{0x00, 0x34, 0x12, 0x00}));
  EXPECT_EQ(GetU16(b, 1), 0x1234);
  PutU16(b, 0, 0xFFFF);
  EXPECT_EQ(GetU16(b, 0), 0xFFFF);
}

TEST(FieldCodec, SignedSixteenBitNumbers) {
  struct Case {
    std::int16_t value;
    std::uint8_t low, high;
  };
  // The two ends of the range and two negatives; -32768 is 0x8000, stored as 00 80.
  for (const Case& c : {Case{-1, 0xFF, 0xFF}, Case{-32768, 0x00, 0x80}, Case{32767, 0xFF, 0x7F}, Case{-2, 0xFE, 0xFF}}) {
    std::array<std::uint8_t, 2> b{};
    PutI16(b, 0, c.value);
    EXPECT_EQ(b[0], c.low) << c.value;
    EXPECT_EQ(b[1], c.high) << c.value;
    EXPECT_EQ(GetI16(b, 0), c.value);
  }
}

TEST(FieldCodec, ThirtyTwoBitNumbers) {
  struct Case {
    std::int32_t value;
    std::array<std::uint8_t, 4> bytes;
  };
  for (const Case& c : {Case{0x12345678, {0x78, 0x56, 0x34, 0x12}}, Case{-1, {0xFF, 0xFF, 0xFF, 0xFF}},
                        Case{INT32_MIN, {0x00, 0x00, 0x00, 0x80}}, Case{65536, {0x00, 0x00, 0x01, 0x00}}}) {
    std::array<std::uint8_t, 4> b{};
    PutI32(b, 0, c.value);
    EXPECT_EQ(b, c.bytes) << c.value;
    EXPECT_EQ(GetI32(b, 0), c.value);
  }
}

TEST(FieldCodec, TextReadsItsLengthAndClampsADamagedOne) {
  std::vector<std::uint8_t> b = {3, 'B', 'o', 'b', 'x', 'y', 'z'};
  EXPECT_EQ(GetText(b, 0, 5), "Bob");
  b[0] = 0xFF;  // damaged: longer than the field
  // A length of 255 is held to the field's 5 characters, so the 'z' behind the field is not read.
  EXPECT_EQ(GetText(b, 0, 5), "Bobxy");
  b[0] = 0;
  EXPECT_EQ(GetText(b, 0, 5), "");
}

TEST(FieldCodec, ShorterTextKeepsTheOldBytesBehindIt) {
  std::vector<std::uint8_t> b(36, 0);
  PutText(b, 0, 35, "Robert Smith");
  PutText(b, 0, 35, "Bob");
  EXPECT_EQ(b[0], 3);
  // "Bob" overwrites three characters and the length; "ert Smith" stays behind it, unread.
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 13), "Bobert Smith");
  EXPECT_EQ(GetText(b, 0, 35), "Bob");
}

TEST(FieldCodec, TextLongerThanTheFieldIsCut) {
  // The 0xEE bytes are guards: the field takes bytes 1 to 6, one for the length and five for text,
  // so bytes 0 and 7 must survive.
  std::vector<std::uint8_t> b(8, 0xEE);
  PutText(b, 1, 5, "ABCDEFGH");
  EXPECT_EQ(b, (std::vector<std::uint8_t>{0xEE, 5, 'A', 'B', 'C', 'D', 'E', 0xEE}));
}

}  // namespace
}  // namespace orv

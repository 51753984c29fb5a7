/*
 * Checks the byte layout of UserRecord and the texts made from its flag and attribute bytes. Most
 * layout tests set a field on an empty record and compare the whole record with the bytes
 * expected, which catches a wrong offset as well as a write that spills into a neighbour. The flag
 * and attribute tests go both ways, from byte to text and back. In both texts the lowest bit comes
 * first.
 */
#include "data/UserRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orv {
namespace {

// Here max counts the characters without the length byte that stands before them at offset.
struct TextField {
  const char* name;
  std::size_t offset, max;
  void (UserRecord::*set)(const std::string&);
  std::string (UserRecord::*get)() const;
};

// A field takes max + 1 bytes and the next one follows directly: Name fills bytes 0 to 35 and City
// starts at 36.
TEST(UserRecord, TextFieldOffsets) {
  const TextField fields[] = {
      {"Name", 0, 35, &UserRecord::SetName, &UserRecord::Name},
      {"City", 36, 25, &UserRecord::SetCity, &UserRecord::City},
      {"Password", 62, 15, &UserRecord::SetPassword, &UserRecord::Password},
      {"DataPhone", 78, 12, &UserRecord::SetDataPhone, &UserRecord::DataPhone},
      {"HomePhone", 91, 12, &UserRecord::SetHomePhone, &UserRecord::HomePhone},
      {"LastTime", 104, 5, &UserRecord::SetLastTime, &UserRecord::LastTime},
      {"LastDate", 110, 8, &UserRecord::SetLastDate, &UserRecord::LastDate},
  };
  for (const TextField& f : fields) {
    UserRecord r;
    const std::string full(f.max, 'Q');
    (r.*f.set)(full + "overflow");
    UserRecord::Bytes expected{};
    expected[f.offset] = static_cast<std::uint8_t>(f.max);
    for (std::size_t i = 0; i < f.max; ++i) expected[f.offset + 1 + i] = 'Q';
    EXPECT_EQ(r.bytes(), expected) << f.name;
    EXPECT_EQ((r.*f.get)(), full) << f.name;
  }
}

// Signed and unsigned accessors have different types, so the functions are wrapped to take and
// give 16 plain bits.
struct NumberField {
  const char* name;
  std::size_t offset;
  std::function<void(UserRecord&, std::uint16_t)> set;
  std::function<std::uint16_t(const UserRecord&)> get;
};

// F serves as the label, as the name of the getter and, after Set, as the name of the setter, so
// the three cannot get out of step.
#define ORV_U16_FIELD(F, AT) \
  NumberField { #F, AT, [](UserRecord& r, std::uint16_t v) { r.Set##F(v); }, [](const UserRecord& r) { return r.F(); } }
// The casts carry the bits through the signed type and back: 0xA1B2 is stored as -24142 and still
// compares equal to 0xA1B2.
#define ORV_I16_FIELD(F, AT)                                                                        \
  NumberField {                                                                                     \
    #F, AT, [](UserRecord& r, std::uint16_t v) { r.Set##F(static_cast<std::int16_t>(v)); },         \
        [](const UserRecord& r) { return static_cast<std::uint16_t>(r.F()); }                       \
  }

TEST(UserRecord, NumberFieldOffsets) {
  const NumberField fields[] = {
      ORV_U16_FIELD(Credit, 124),       ORV_U16_FIELD(Pending, 126), ORV_U16_FIELD(TimesPosted, 128),
      ORV_U16_FIELD(HighMsgRead, 130),  ORV_U16_FIELD(SecLvl, 132),  ORV_U16_FIELD(Times, 134),
      ORV_U16_FIELD(Ups, 136),          ORV_U16_FIELD(Downs, 138),   ORV_U16_FIELD(UpK, 140),
      ORV_U16_FIELD(DownK, 142),        ORV_I16_FIELD(TodayK, 144),  ORV_I16_FIELD(Elapsed, 146),
      ORV_U16_FIELD(ScreenLength, 148),
  };
  for (const NumberField& f : fields) {
    UserRecord r;
    // The two bytes differ, so a swapped order would show; the low byte 0xB2 has to come first.
    f.set(r, 0xA1B2);
    UserRecord::Bytes expected{};
    expected[f.offset] = 0xB2;
    expected[f.offset + 1] = 0xA1;
    EXPECT_EQ(r.bytes(), expected) << f.name;
    EXPECT_EQ(f.get(r), 0xA1B2) << f.name;
  }
}
#undef ORV_U16_FIELD
#undef ORV_I16_FIELD

TEST(UserRecord, AttribAndFlagBytes) {
  UserRecord r;
  r.SetAttrib(0x91);
  for (int bank = 0; bank < 4; ++bank) r.SetFlag(bank, static_cast<std::uint8_t>(0x10 + bank));
  UserRecord::Bytes expected{};
  expected[119] = 0x91;
  expected[120] = 0x10;
  expected[121] = 0x11;
  expected[122] = 0x12;
  expected[123] = 0x13;
  EXPECT_EQ(r.bytes(), expected);
  EXPECT_EQ(r.Flag(2), 0x12);
}

// SetFlagBit counts bits from 0, while the names in the comments count from 1. From 0x0F, setting
// bit 7 gives 0x8F and clearing bit 0 gives 0x8E; the last two calls change nothing.
TEST(UserRecord, OneFlagBitSetOrClearedAlone) {
  UserRecord r;
  r.SetFlag(3, 0x0F);
  r.SetFlagBit(3, 7, true);   // D8
  r.SetFlagBit(3, 0, false);  // D1
  r.SetFlagBit(3, 1, true);   // D2, already set
  r.SetFlagBit(0, 2, false);  // A3, already clear
  EXPECT_EQ(r.Flag(3), 0x8E);
  UserRecord::Bytes expected{};
  expected[123] = 0x8E;
  EXPECT_EQ(r.bytes(), expected);
}

// The same two bytes 0xFF read as -1 from a signed field and as 65535 from an unsigned one.
TEST(UserRecord, SignedCountersReadBackNegative) {
  UserRecord r;
  r.bytes()[144] = 0xFF;
  r.bytes()[145] = 0xFF;
  r.bytes()[124] = 0xFF;
  r.bytes()[125] = 0xFF;
  EXPECT_EQ(r.TodayK(), -1);
  EXPECT_EQ(r.Credit(), 65535);
  r.SetElapsed(-30);
  EXPECT_EQ(r.Elapsed(), -30);
}

// Bytes 150 to 157 lie behind the last field, ScreenLength at 148, and must survive a change to
// the fields.
TEST(UserRecord, ExtraBytesTravelWithTheRecord) {
  UserRecord::Bytes raw{};
  for (std::size_t i = 150; i < 158; ++i) raw[i] = static_cast<std::uint8_t>(i);
  UserRecord r(raw);
  r.SetName("Someone");
  r.SetScreenLength(24);
  for (std::size_t i = 150; i < 158; ++i) EXPECT_EQ(r.bytes()[i], i);
}

// A setter writes the new length and characters and leaves the rest of the old text in place. The
// getter goes by the length, so the remains stay in the bytes but do not show.
TEST(UserRecord, StoringBobOverRobertSmith) {
  UserRecord r;
  r.SetName("Robert Smith");
  r.SetName("Bob");
  EXPECT_EQ(r.bytes()[0], 3);
  EXPECT_EQ(std::string(r.bytes().begin() + 1, r.bytes().begin() + 13), "Bobert Smith");
  EXPECT_EQ(r.Name(), "Bob");
}

// The first character stands for bit 0, so 0x05, bits 0 and 2, has an X in the first and third
// places.
TEST(FlagText, BothWays) {
  struct Case {
    std::uint8_t byte;
    const char* text;
  };
  for (const Case& c : {Case{0x05, "X-X-----"}, Case{0x04, "--X-----"}, Case{0x01, "X-------"},
                        Case{0x80, "-------X"}, Case{0x00, "--------"}, Case{0xFF, "XXXXXXXX"}}) {
    EXPECT_EQ(FlagText(c.byte), c.text);
    EXPECT_EQ(FlagTextToByte(c.text), c.byte) << c.text;
  }
}

TEST(FlagText, OnlyUpperCaseXSetsABit) {
  EXPECT_EQ(FlagTextToByte("x-X-----"), 0x04);
  // The X in third place gives 0x04; the other characters, the blank and digits included, count as
  // clear.
  EXPECT_EQ(FlagTextToByte("Y*X 1234"), 0x04);
}

// Works like the flag text but with the characters 0xFE for a set bit and 0xF9 for a clear one. In
// 0x11 bits 0 and 4 are set, the first and fifth marks.
TEST(AttribMarks, BothWays) {
  const std::string set = "\xFE", clear = "\xF9";
  struct Case {
    std::uint8_t byte;
    std::string marks;
  };
  const Case cases[] = {
      {0x11, set + clear + clear + clear + set + clear + clear + clear},
      {0x80, clear + clear + clear + clear + clear + clear + clear + set},
      {0x00, clear + clear + clear + clear + clear + clear + clear + clear},
      {0xFF, set + set + set + set + set + set + set + set},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AttribMarks(c.byte), c.marks);
    EXPECT_EQ(AttribMarksToByte(c.marks), c.byte);
  }
}

TEST(AttribMarks, AnyOtherCharacterIsAClearBit) {
  // The text has three characters, and the places missing after them give clear bits too. The mark
  // in second place is bit 1, so the result is 0x02.
  EXPECT_EQ(AttribMarksToByte("X\xFE-"), 0x02);
}

}  // namespace
}  // namespace orv

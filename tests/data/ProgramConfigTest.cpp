/*
 * Checks where ProgramConfig keeps its fields by setting them and looking at the raw bytes, since
 * the layout of the record must not shift. Text is stored as a length byte followed by its
 * characters, and numbers with the low byte first. The last test covers the line shown for a flag,
 * which is built from the same descriptions.
 */
#include "data/ProgramConfig.h"

#include <gtest/gtest.h>

#include "data/FieldCodec.h"

namespace orv {
namespace {

// Banks count from 0 and bits from 1. A description takes 33 bytes, a length byte and 32
// characters, so the offset is 141 + 264 * bank + 33 * (bit - 1). Bank 3, bit 8 gives 141 + 792 +
// 231 = 1164.
TEST(ProgramConfig, FlagDescriptionOffsets) {
  struct Case {
    int bank, bit;
    std::size_t offset;
  };
  for (const Case& c : {Case{0, 1, 141}, Case{0, 2, 174}, Case{0, 8, 372}, Case{1, 1, 405}, Case{2, 1, 669},
                        Case{3, 1, 933}, Case{3, 8, 1164}}) {
    ProgramConfig config;
    config.SetFlagDescription(c.bank, c.bit, "Door games");
    EXPECT_EQ(GetText(config.bytes(), c.offset, 32), "Door games") << c.bank << c.bit;
    EXPECT_EQ(config.FlagDescription(c.bank, c.bit), "Door games");
  }
}

TEST(ProgramConfig, LastDescriptionEndsBeforeTheColours) {
  ProgramConfig config;
  // The 40 characters are cut to 32, which fill bytes 1165 to 1196 and leave byte 1197 untouched.
  config.SetFlagDescription(3, 8, std::string(40, 'Z'));
  EXPECT_EQ(config.bytes()[1164], 32);
  EXPECT_EQ(config.bytes()[1196], 'Z');
  EXPECT_EQ(config.bytes()[1197], 0);
}

TEST(ProgramConfig, NumberTextAndColourFields) {
  ProgramConfig config;
  config.SetQuestionnaireFile("C:\\QBBS\\QUEST.ANS");
  config.SetUpgradeLevel(0x1234);
  config.SetCol(Colour::MainText, 0x17);
  config.SetCol(Colour::FlagText, 0x30);
  EXPECT_EQ(config.bytes()[101], 17);
  EXPECT_EQ(config.bytes()[102], 'C');
  EXPECT_EQ(config.bytes()[137], 0x34);
  EXPECT_EQ(config.bytes()[138], 0x12);
  EXPECT_EQ(config.bytes()[1198], 0x17);
  EXPECT_EQ(config.bytes()[1227], 0x30);
  EXPECT_EQ(config.QuestionnaireFile(), "C:\\QBBS\\QUEST.ANS");
  EXPECT_EQ(config.UpgradeLevel(), 0x1234);
}

// The bank number becomes a letter from A to D. "Sysop access" has 12 characters, so 20 dots go
// before it, and an empty description is 32 dots.
TEST(FlagDescriptionLine, DotsFillTheLeftOfThe32Columns) {
  ProgramConfig config;
  config.SetFlagDescription(0, 1, "Sysop access");
  EXPECT_EQ(FlagDescriptionLine(config, 0, 1), "A1 " + std::string(20, '\xFA') + "Sysop access");
  config.SetFlagDescription(3, 8, std::string(32, 'd'));
  EXPECT_EQ(FlagDescriptionLine(config, 3, 8), "D8 " + std::string(32, 'd'));
  EXPECT_EQ(FlagDescriptionLine(config, 1, 4), "B4 " + std::string(32, '\xFA'));
}

}  // namespace
}  // namespace orv

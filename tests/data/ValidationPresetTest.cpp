/*
 * Checks validation presets from the line of text to the changed user record.
 * ParseValidationPreset turns a name, a colon and a list of items into a preset, or gives nothing
 * if a part of the line is wrong. ApplyTo then changes a record, and Description gives the text
 * for the menu. The last test reads presets through ReadSettings, which puts them in numbered
 * slots and reports the lines it refuses.
 */
#include "data/ValidationPreset.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/Settings.h"
#include "support/TempDir.h"
#include "support/TestBoard.h"

namespace orv::test {
namespace {

// Blanks round the name and the items do not matter, and a flag may be written in lower case. The
// description has a fixed order whatever the line says: level, flags set, flags cleared, limits.
// So "-C1, +C8" is shown as "+C8, -C1".
TEST(ValidationPreset, LinesThatParseAndWhatTheySet) {
  const struct {
    const char* value;
    const char* name;
    const char* description;  // as the menu shows it
  } cases[] = {
      {"Regular: level 20, +A1, +B3, -D8", "Regular", "level 20, +A1, +B3, -D8"},
      {"  Trusted :+a2,limits , level 65535 ", "Trusted", "level 65535, +A2, limits"},
      {"Flags only: -C1, +C8", "Flags only", "+C8, -C1"},
      {"Limits: limits", "Limits", "limits"},
      {"Lowest: level 0", "Lowest", "level 0"},
  };
  for (const auto& c : cases) {
    const std::optional<ValidationPreset> preset = ParseValidationPreset(c.value);
    ASSERT_TRUE(preset) << c.value;
    EXPECT_EQ(preset->name, c.name);
    EXPECT_EQ(preset->Description(), c.description);
  }
}

// One bad item refuses the whole line, so a preset is not applied in part.
TEST(ValidationPreset, LinesThatDoNotParse) {
  for (const char* value : {
           "",                                       // nothing
           "level 20",                               // no name
           ": level 20",                             // an empty name
           "A name longer than twenty: level 20",    // too long a name
           "Nothing:",                               // sets nothing
           "Bad: level 65536",                       // above the 16 bits
           "Bad: level -1", "Bad: level", "Bad: level20", "Bad: levels 20",
           "Bad: +E1", "Bad: +A9", "Bad: +A0", "Bad: A1", "Bad: +A12",
           "Bad: +A1, -A1",                          // set and cleared
           "Bad: level 10, level 20",                // two levels
           "Bad: +A1,, -B2",                         // an empty item
           "Bad: limits, limits",
           "Bad: +A1 +B2",                           // no comma
       }) {
    EXPECT_FALSE(ParseValidationPreset(value)) << value;
  }
}

TEST(ValidationPreset, AppliesLevelFlagsAndLimitsAndNothingElse) {
  UserRecord user = TestUser("New Caller", 10);
  // Starts with A8 set, so that adding A1 has to keep it: 0x80 becomes 0x81. Clearing D8 turns
  // 0xFF into 0x7F, and B3 is bit 2 of a bank that was empty, 0x04.
  user.SetFlag(0, 0x80);
  user.SetFlag(3, 0xFF);
  user.SetTodayK(300);
  user.SetElapsed(45);
  const UserRecord before = user;
  // The result is used without a check, which holds because this line is known to parse.
  ParseValidationPreset("Regular: level 20, +A1, +B3, -D8, limits")->ApplyTo(user);
  EXPECT_EQ(user.SecLvl(), 20);
  EXPECT_EQ(user.Flag(0), 0x81);
  EXPECT_EQ(user.Flag(1), 0x04);
  EXPECT_EQ(user.Flag(2), 0x00);
  EXPECT_EQ(user.Flag(3), 0x7F);
  EXPECT_EQ(user.TodayK(), 0);
  EXPECT_EQ(user.Elapsed(), 0);
  // Every other byte stays.
  UserRecord expected = before;
  // The copy gets the same changes through the plain setters, and comparing the bytes then shows
  // that nothing else was touched.
  expected.SetSecLvl(20);
  expected.SetFlag(0, 0x81);
  expected.SetFlag(1, 0x04);
  expected.SetFlag(3, 0x7F);
  expected.SetTodayK(0);
  expected.SetElapsed(0);
  EXPECT_EQ(user.bytes(), expected.bytes());
  // Without "limits" today's limits stay.
  UserRecord other = before;
  ParseValidationPreset("Level: level 30")->ApplyTo(other);
  EXPECT_EQ(other.TodayK(), 300);
  EXPECT_EQ(other.Flag(0), 0x80);
}

// The digit after validate_ runs from 1 to 9 and the slots from 0 to 8, so validate_1 is slot 0
// and validate_9 is slot 8. The numbers 0 and 10 have no slot and are reported like a line that
// does not parse.
TEST(ValidationPreset, ORVINIsPresetLinesAndTheOnesNamedAtStartUp) {
  TempDir dir;
  std::ofstream(dir / "ORV.INI") << "validate_1 = Regular: level 20, +A1\n"
                                    "validate_9 = Staff: level 100, limits\n"
                                    "validate_2 = Broken: +Z1\n"
                                    "validate_0 = Zero: level 5\n"
                                    "validate_10 = Ten: level 5\n";
  std::vector<IgnoredSetting> ignored;
  const Settings s = ReadSettings(dir.path(), ignored);
  ASSERT_TRUE(s.validationPresets[0]);
  EXPECT_EQ(s.validationPresets[0]->name, "Regular");
  // The broken validate_2 leaves its slot empty, and the presets after it do not move up.
  EXPECT_FALSE(s.validationPresets[1]);
  ASSERT_TRUE(s.validationPresets[8]);
  EXPECT_TRUE(s.validationPresets[8]->resetLimits);
  const std::string file = (dir / "ORV.INI").string();
  const std::vector<IgnoredSetting> expected = {{file + " line 3", "validate_2 = Broken: +Z1"},
                                                {file + " line 4", "validate_0 = Zero: level 5"},
                                                {file + " line 5", "validate_10 = Ten: level 5"}};
  EXPECT_EQ(ignored, expected);
}

}  // namespace
}  // namespace orv::test

/*
 * Checks how settings of the program's configuration travel between text and the bytes of a
 * ProgramConfig, in memory and without a file on disk. Colours go from words or numbers to an
 * attribute byte and back; KEY=VALUE assignments are applied and read back by key. The later tests
 * close the circle: ListFields writes a config as lines, ApplyAssignment takes those lines again,
 * and the result is compared by field or by byte. Most cases start from a fresh default config, so
 * a refused assignment shows as the default value still standing.
 */
#include "tools/setup/ConfigKeys.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/setup/ColourWords.h"
#include "tools/setup/DefaultConfig.h"

namespace orv::test {
namespace {

// Returned by value, so a test may damage its config without touching the one of the next case.
ProgramConfig Defaults() {
  ProgramConfig config;
  WriteDefaultConfig(config);
  return config;
}

// The foreground is the low four bits, the background the next three and blink the top one: white
// (15) on red (4) with blink is 80h + 40h + 0Fh = CFh. That leaves three bits for the background,
// so light blue and dark grey are refused there while light grey (7) is taken.
TEST(ColourWords, WordsAndNumbers) {
  const struct {
    const char* text;
    int attr;  // -1: refused
    // Looked at for refused rows only; a part of the message is enough.
    const char* why;
  } cases[] = {
      {"yellow on blue", 0x1E, ""},
      {"light cyan on black", 0x0B, ""},
      {"blink white on red", 0xCF, ""},
      {"  Light  Gray   ON  cyan ", 0x37, ""},
      {"dark grey on light grey", 0x78, ""},
      {"black on black", 0x00, ""},
      {"30", 30, ""},
      {"0x4F", 0x4F, ""},
      {"255", 255, ""},
      {"256", -1, "0-255"},
      {"-1", -1, "\"on\""},
      {"yellow", -1, "\"on\""},
      {"yellow on", -1, "\"on\""},
      {"pink on blue", -1, "\"on\""},
      {"yellow on light blue", -1, "not light blue"},
      {"yellow on dark grey", -1, "not dark grey"},
      {"blink", -1, "\"on\""},
      {"", -1, "number 0-255 or words"},
  };
  for (const auto& c : cases) {
    std::string why;
    const auto attr = ParseColour(c.text, why);
    if (c.attr < 0) {
      EXPECT_FALSE(attr) << c.text;
      EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
    } else {
      // Fatal, because the next line dereferences the result.
      ASSERT_TRUE(attr) << c.text << ": " << why;
      EXPECT_EQ(*attr, c.attr) << c.text;
    }
  }
}

// Covers the whole byte range, so no attribute may have words that ParseColour refuses or reads as
// another one. 9Eh is 80h for blink, 10h for a blue background and 0Eh for yellow.
TEST(ColourWords, EveryAttributeInWordsReadsBack) {
  for (int attr = 0; attr < 256; ++attr) {
    std::string why;
    const std::string words = ColourWords(static_cast<std::uint8_t>(attr));
    EXPECT_EQ(ParseColour(words, why), attr) << words;
  }
  EXPECT_EQ(ColourWords(0x9E), "blink yellow on blue");
}

TEST(ConfigKeys, Assignments) {
  const struct {
    const char* assignment;
    // For an unknown key there is no field to read, so those rows name upgrade_level and show that
    // it kept its 100.
    const char* key;       // the field read back
    // Given as FieldValue writes it, not as it was typed: 78 is 4Eh, red (4) behind yellow (14),
    // and reads back as "yellow on red". In refused rows it is the default.
    const char* value;     // its value afterwards
    const char* error;     // "" or a part of the message
  } cases[] = {
      {"upgrade_level=250", "upgrade_level", "250", ""},
      {"upgrade_level = 65535", "upgrade_level", "65535", ""},
      {"upgrade_level=65536", "upgrade_level", "100", "upgrade_level: a security level is a number 0-65535"},
      {"upgrade_level=12a", "upgrade_level", "100", "upgrade_level: "},
      {"upgrade_level=", "upgrade_level", "100", "upgrade_level: "},
      {"border_colour=9", "border_colour", "9", ""},
      {"border_colour=300", "border_colour", "1", "border_colour: "},
      {"border_colour=255", "border_colour", "255", ""},
      {"border_colour=256", "border_colour", "1", "border_colour: "},
      {"border_colour=yellow", "border_colour", "1", "border_colour: "},
      {"questionnaire_file=C:\\QBBS\\QUEST.ANS", "questionnaire_file", "C:\\QBBS\\QUEST.ANS", ""},
      {"questionnaire_file=", "questionnaire_file", "", ""},
      {"questionnaire_file=" "123456789012345678901234567890123456", "questionnaire_file", "QUESTION.ANS",
       "questionnaire_file: at most 35 characters"},
      {"flag_D8 = Utestengt på Ålesund", "flag_D8", "Utestengt på Ålesund", ""},
      {"flag_A1=\"  spaced  \"", "flag_A1", "  spaced  ", ""},
      {"flag_A1=\"", "flag_A1", "\"", ""},
      {"flag_B2=" "123456789012345678901234567890123", "flag_B2", "Echomail areas", "flag_B2: at most 32 characters"},
      {"flag_B2=Euro €", "flag_B2", "Echomail areas", "flag_B2: the code page of the board (437 with the Nordic letters of 865) lacks \"€\""},
      {"flag_B2=tab\there", "flag_B2", "Echomail areas", "flag_B2: the code page of the board (437 with the Nordic letters of 865) lacks a control character"},
      {"flag_B2=\xFF", "flag_B2", "Echomail areas", "not UTF-8"},
      {"flag_C1=☺ ♥ ½", "flag_C1", "☺ ♥ ½", ""},
      {"menu_bar=blink light cyan on red", "menu_bar", "blink light cyan on red", ""},
      {"menu_bar=78", "menu_bar", "yellow on red", ""},
      {"menu_bar=yellow on white", "menu_bar", "yellow on blue", "menu_bar: the background is one of the first eight"},
      {"error_spare=white on red", "error_spare", "white on red", ""},
      {"colour=1", "upgrade_level", "100", "unknown key 'colour'"},
      {"flag_E1=x", "upgrade_level", "100", "unknown key 'flag_E1'"},
      {"Upgrade_Level=1", "upgrade_level", "100", "unknown key 'Upgrade_Level'"},
      {"upgrade_level", "upgrade_level", "100", "a setting is KEY=VALUE"},
  };
  for (const auto& c : cases) {
    ProgramConfig config = Defaults();
    const std::string error = ApplyAssignment(config, c.assignment);
    // The empty case needs the exact comparison: every string contains "", so find would let any
    // message pass.
    if (*c.error == '\0') EXPECT_EQ(error, "") << c.assignment;
    else EXPECT_NE(error.find(c.error), std::string::npos) << c.assignment << ": " << error;
    // Fatal, since the field is dereferenced right after.
    ASSERT_NE(FindConfigField(c.key), nullptr) << c.key;
    EXPECT_EQ(FieldValue(config, *FindConfigField(c.key)), c.value) << c.assignment;
  }
}

TEST(ConfigKeys, TheNordicLettersAreStoredInTheBoardsCodePage) {
  ProgramConfig config = Defaults();
  ASSERT_EQ(ApplyAssignment(config, "flag_A1=æøåÆØÅ"), "");
  // Six letters that take two bytes each in UTF-8 become one byte each. Bank 0, flag 1 is the
  // field flag_A1.
  EXPECT_EQ(config.FlagDescription(0, 1), "\x91\x9B\x86\x92\x9D\x8F");
}

TEST(ConfigKeys, EveryKeyOnce) {
  std::vector<std::string> keys;
  for (const auto& field : ConfigFields()) keys.push_back(field.key);
  // Three single settings, then four banks of eight flag descriptions, then 23 more fields. The
  // flags therefore fill the indexes 3 to 34.
  EXPECT_EQ(keys.size(), 3u + 32u + 23u);
  EXPECT_EQ(keys.front(), "questionnaire_file");
  EXPECT_EQ(keys[3], "flag_A1");
  EXPECT_EQ(keys[34], "flag_D8");
  EXPECT_EQ(keys.back(), "error_spare");
  // Sorting brings equal keys side by side, which is all adjacent_find can see. It destroys the
  // list order, so the checks by position have to come first.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
}

// Every field set to a value of its own, listed, and the list set into a
// file of other bytes: the same fields, and every other byte as it was.
TEST(ConfigKeys, TheListSetBackGivesTheSameFile) {
  ProgramConfig edited = Defaults();
  int n = 0;
  for (const auto& field : ConfigFields()) {
    ++n;
    std::string value;
    switch (field.kind) {
      // Outer blanks, quotes and a Nordic letter are what a listing could easily lose; n keeps the
      // flag texts apart.
      case FieldKind::Text: value = field.bit != 0 ? " Flåg " + std::to_string(n) + "  " : "\"BBS/Svar.ans\""; break;
      case FieldKind::Number: value = "4711"; break;
      case FieldKind::Border: value = "12"; break;
      // 37 is odd, so its multiples do not repeat modulo 256 within the list: n = 36 gives 1332 %
      // 256 = 52, n = 37 gives 89.
      case FieldKind::Colour: value = std::to_string((n * 37) % 256); break;
    }
    ASSERT_EQ(SetFieldValue(edited, field, value), "") << field.key;
  }
  const std::string list = ListFields(edited);

  ProgramConfig other;
  // A pattern (5, 18, 31 and so on) unrelated to the defaults: a field the list failed to set
  // would keep it and fail the comparisons below.
  for (std::size_t i = 0; i < ProgramConfig::kSize; ++i) other.bytes()[i] = static_cast<std::uint8_t>(i * 13 + 5);
  ProgramConfig rebuilt = other;
  std::istringstream lines(list);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) ASSERT_EQ(ApplyAssignment(rebuilt, line), "") << line;
  // One line per field, so no value may spread over two lines.
  EXPECT_EQ(count, static_cast<int>(ConfigFields().size()));
  EXPECT_EQ(ListFields(rebuilt), list);
  for (const auto& field : ConfigFields()) {
    EXPECT_EQ(FieldValue(rebuilt, field), FieldValue(edited, field)) << field.key;
  }

  // Set back into the file it came from, nothing changes.
  ProgramConfig again = edited;
  std::istringstream same(list);
  for (std::string line; std::getline(same, line);) ASSERT_EQ(ApplyAssignment(again, line), "") << line;
  // Compared as bytes, so a change behind the end of a text would be noticed too.
  EXPECT_EQ(again.bytes(), edited.bytes());
}

// Fields the list cannot show byte for byte (a damaged length, 00h bytes
// shown as blanks): the list set back into the file leaves every byte.
TEST(ConfigKeys, TheListSetBackLeavesFieldsItCannotShow) {
  ProgramConfig config = Defaults();
  // The length byte stands at kQuestionnaireAt and the text one behind it. The field is filled to
  // its maximum of Q's, then given a length of 200, far over its 35.
  std::fill_n(config.bytes().begin() + ProgramConfig::kQuestionnaireAt + 1, ProgramConfig::kQuestionnaireMax, 'Q');
  config.bytes()[ProgramConfig::kQuestionnaireAt] = 200;
  const std::size_t a1 = ProgramConfig::FlagDescriptionAt(0, 1), d8 = ProgramConfig::FlagDescriptionAt(3, 8);
  // Length 5, then five characters of which three are 00h.
  const std::uint8_t nulInside[] = {5, 'A', 0, 'B', 0, 0};
  std::copy(std::begin(nulInside), std::end(nulInside), config.bytes().begin() + a1);
  config.bytes()[d8] = 40;  // over the field, zeros behind its text
  // Clears from the eleventh character on: the length byte and ten characters come to 11, and 11 +
  // 22 = 33 is the end of the 32-character field.
  std::fill_n(config.bytes().begin() + d8 + 11, 22, 0);
  const ProgramConfig before = config;
  std::istringstream lines(ListFields(config));
  for (std::string line; std::getline(lines, line);) ASSERT_EQ(ApplyAssignment(config, line), "") << line;
  EXPECT_EQ(config.bytes(), before.bytes());
}

// What the list writes of a text and how a value is read back from it.
TEST(ConfigKeys, TextsThroughTheList) {
  const struct {
    const char* assignment;
    const char* stored;  // the description's characters afterwards
    const char* listed;  // its line in the list
  } cases[] = {
      {"flag_A1=\tFiles", "Files", "flag_A1 = Files"},
      {"flag_A1=\"\"", "", "flag_A1 = "},
      {"flag_A1=Files ", "Files", "flag_A1 = Files"},
      {"flag_A1=\"Files \"", "Files ", "flag_A1 = \"Files \""},
      {"flag_A1=\" Files\"", " Files", "flag_A1 = \" Files\""},
  };
  for (const auto& c : cases) {
    ProgramConfig config = Defaults();
    ASSERT_EQ(ApplyAssignment(config, c.assignment), "") << c.assignment;
    EXPECT_EQ(config.FlagDescription(0, 1), c.stored) << c.assignment;
    const std::string list = ListFields(config);
    // The search text ends in the blank behind the equals sign, so it is found even when the
    // description is empty.
    const std::size_t at = list.find("flag_A1 = ");
    ASSERT_NE(at, std::string::npos);
    const std::string line = list.substr(at, list.find('\n', at) - at);
    EXPECT_EQ(line, c.listed) << c.assignment;
    // The listed line is applied to fresh defaults, so the line alone has to produce the text and
    // nothing left from the first assignment can help.
    ProgramConfig again = Defaults();
    ASSERT_EQ(ApplyAssignment(again, line), "") << line;
    EXPECT_EQ(again.FlagDescription(0, 1), c.stored) << line;
  }
}

}  // namespace
}  // namespace orv::test

/*
 * Checks the mapping between code page bytes and Unicode in both directions, and the conversions
 * of whole strings to UTF-8 built for two uses: field text, where control bytes become glyphs, and
 * running text, where line controls stay controls.
 */
#include "platform/Cp437.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

struct Glyph {
  std::uint8_t byte;
  char32_t unicode;
};

TEST(Cp437, ShowsThePcGlyphsAndTheNordicLetters) {
  const Glyph glyphs[] = {
      {0x00, U' '}, {0x01, U'☺'}, {0x10, U'►'}, {0x11, U'◄'}, {0x18, U'↑'}, {0x19, U'↓'},
      {0x1A, U'→'}, {0x1B, U'←'}, {0x7F, U'⌂'}, {0x9B, U'ø'}, {0x9D, U'Ø'}, {0xAF, U'¤'},
      {0xB3, U'│'}, {0xC9, U'╔'}, {0xFE, U'■'}, {0xF9, U'∙'}, {0xFA, U'·'}, {0xF2, U'≥'},
      {0x41, U'A'}, {0x86, U'å'}, {0x8F, U'Å'}, {0x91, U'æ'}, {0x92, U'Æ'},
  };
  for (const Glyph& g : glyphs) {
    EXPECT_EQ(Cp437ToUnicode(g.byte), g.unicode) << std::hex << int(g.byte);
    // Only the upper half is checked in reverse; 0x00 shows as a space, so a low byte need not
    // come back from its glyph.
    if (g.byte >= 0x80) {
      EXPECT_EQ(UnicodeToCp437(g.unicode), g.byte) << std::hex << int(g.byte);
    }
  }
}

TEST(Cp437, EveryHighByteComesBackFromItsCharacter) {
  // The round trip also proves that no two high bytes share a character, since one of them would
  // then come back as the other.
  for (int b = 0x80; b <= 0xFF; ++b) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(b))), b);
  EXPECT_FALSE(UnicodeToCp437(U'¢'));  // 437's 9Bh, replaced by ø
  EXPECT_FALSE(UnicodeToCp437(U'€'));
}

TEST(Cp437, WritesUtf8) {
  const struct {
    char32_t ch;
    const char* utf8;
  } cases[] = {{U'A', "A"}, {U'ø', "\xC3\xB8"}, {U'╔', "\xE2\x95\x94"}, {U'\U0001F600', "\xF0\x9F\x98\x80"}};
  for (const auto& c : cases) {
    std::string out;
    AppendUtf8(out, c.ch);
    EXPECT_EQ(out, c.utf8);
  }
}

TEST(Cp437, FieldTextBecomesItsGlyphsInUtf8) {
  EXPECT_EQ(Cp437GlyphsToUtf8("Bj\x9Brn \"\x01\"\r"), "Bj\xC3\xB8rn \"\xE2\x98\xBA\"\xE2\x99\xAA");
  // The explicit length keeps the zero byte, at which a plain literal would end.
  EXPECT_EQ(Cp437GlyphsToUtf8(std::string("a\0b", 3)), "a b");
}

// A 0x1A is dropped as the last byte; at the start of a longer text it becomes the arrow glyph.
TEST(Cp437, TextKeepsLineControlsAndDropsTheClosingEndOfFileMark) {
  const struct {
    std::string text;
    const char* utf8;
  } cases[] = {
      {"Line 1\r\nLine 2\r\n", "Line 1\r\nLine 2\r\n"},
      {"a\tb\fc", "a\tb\fc"},
      {"M\x9Bller \xC4\xC4\r\n\x1A", "M\xC3\xB8ller \xE2\x94\x80\xE2\x94\x80\r\n"},
      {"\x1A in the middle\x10", "\xE2\x86\x92 in the middle\xE2\x96\xBA"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437TextToUtf8(c.text), c.utf8) << c.text;
}

}  // namespace
}  // namespace orv

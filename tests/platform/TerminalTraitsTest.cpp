/*
 * Checks what the program concludes from the terminal's type, the no-colour setting and the
 * locale. The functions for terminal and character set get their values as arguments; only
 * LocaleCharset reads the environment, which its test sets for each case.
 */
#include "platform/TerminalTraits.h"

#include <gtest/gtest.h>

#include "support/ScopedEnvironment.h"

namespace orv {
namespace {

TEST(TerminalTraits, TellsMonochromeTerminals) {
  // A no-colour value counts only when it is not empty, and then even for a colour terminal. A
  // missing terminal type is taken as monochrome.
  const struct {
    const char* term;
    const char* noColor;
    bool monochrome;
  } cases[] = {
      {"xterm-256color", nullptr, false}, {"linux", nullptr, false},   {"tmux-256color", nullptr, false},
      {"xterm-256color", "1", true},      {"xterm", "", false},        {"dumb", nullptr, true},
      {"vt100", nullptr, true},           {"vt220-color", nullptr, false}, {nullptr, nullptr, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TerminalIsMonochrome(c.term, c.noColor), c.monochrome) << (c.term ? c.term : "(none)");
}

TEST(TerminalTraits, OnlyTheDumbTerminalCannotPositionTheCursor) {
  EXPECT_FALSE(TerminalCanPositionCursor("dumb"));
  // "dumber" shows that the whole name is compared, not just its beginning.
  for (const char* term : {"xterm-256color", "linux", "vt100", "tmux-256color", "dumber"}) {
    EXPECT_TRUE(TerminalCanPositionCursor(term)) << term;
  }
  EXPECT_TRUE(TerminalCanPositionCursor(nullptr));
}

// UTF-8 shows the screen, and the C locale, which chooses nothing; a
// character set without box drawing does not.
TEST(TerminalTraits, CharsetsThatShowTheScreen) {
  for (const char* charset : {"UTF-8", "utf8", "ANSI_X3.4-1968"}) EXPECT_TRUE(CharsetShowsTheScreen(charset)) << charset;
  for (const char* charset : {"ISO-8859-1", "ISO-8859-15", "KOI8-R", "CP1252", "EUC-JP", ""}) {
    EXPECT_FALSE(CharsetShowsTheScreen(charset)) << charset;
  }
}

// The locale's character set, also for a locale the system does not have.
TEST(TerminalTraits, LocaleCharsetFromTheEnvironment) {
  const struct {
    const char* lcAll;
    const char* lang;
    const char* charset;
  } cases[] = {
      {nullptr, "C.UTF-8", "UTF-8"},
      {nullptr, "xx_YY.ISO-8859-1", "ISO-8859-1"},
      {"xx_YY.KOI8-R@euro", "C.UTF-8", "KOI8-R"},
      {nullptr, "C", "ANSI_X3.4-1968"},
  };
  for (const auto& c : cases) {
    // LC_CTYPE is cleared because it ranks between LC_ALL and LANG and would hide the LANG of the
    // case. The third case shows LC_ALL winning over LANG and "@euro" being cut from the character
    // set.
    const test::ScopedEnvironment all("LC_ALL", c.lcAll), ctype("LC_CTYPE", nullptr), lang("LANG", c.lang);
    EXPECT_EQ(LocaleCharset(), c.charset) << c.lang;
  }
}

}  // namespace
}  // namespace orv

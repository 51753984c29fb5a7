#include "platform/TerminalTraits.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(TerminalTraits, TellsMonochromeTerminals) {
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
  for (const char* term : {"xterm-256color", "linux", "vt100", "tmux-256color", "dumber"}) {
    EXPECT_TRUE(TerminalCanPositionCursor(term)) << term;
  }
  EXPECT_TRUE(TerminalCanPositionCursor(nullptr));
}

}  // namespace
}  // namespace orv

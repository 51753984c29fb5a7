/*
 * Checks the information box that Enter opens on the main screen, the help that follows it and the
 * return to the main screen. The script is played once for each key that may close the box.
 */
#include <gtest/gtest.h>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/WindowScripts.h"

namespace orv::test {
namespace {

TEST(ProgramInfo, ShowsVersionThenHelpAndClosesWhenHelpReturns) {
  for (const Key ending : {kEnterKey, kEscKey}) {
    // Names the closing key in a failure message, since both passes share the same checks.
    SCOPED_TRACE(static_cast<int>(ending.ch));
    TestBoard board;
    board.Write();
    ScriptedConsole console;
    // Declared outside the callbacks because one step fills it during the run and a later one
    // compares every cell with it.
    Frame mainScreen;
    console.Then([&](const Frame& f) { mainScreen = f; });
    console.Press(kEnterKey);
    console.Then([](const Frame& f) {
      EXPECT_EQ(f.at(8, 20).ch, 0xC9);
      EXPECT_EQ(f.at(16, 59).ch, 0xBC);
      EXPECT_EQ(f.at(8, 20).attr, 0x30);
      EXPECT_EQ(TextAt(f, 8, 29, 23), "  Program Information  ");
      EXPECT_EQ(TextAt(f, 11, 30, 21), "Version number: 1.30 ");
      EXPECT_EQ(TextAt(f, 13, 26, 28), "Compilation date: 19/05-1990");
      EXPECT_EQ(TextAt(f, 16, 28, 25), "  Press \x11\xC4\xD9 to continue  ");
      EXPECT_EQ(f.at(11, 30).attr, 0x30);
      EXPECT_EQ(TextAt(f, 10, 21, 38), std::string(38, ' '));
    });
    console.Press(Key{'x', 0x2D});  // only Enter or Esc goes on
    console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 11, 30, 15), "Version number:"); });
    console.Press(ending);
    ContinueAfterHelp(console, [&mainScreen](ScriptedConsole& c) {
      c.Then([&mainScreen](const Frame& f) { EXPECT_EQ(f.cells, mainScreen.cells); });
      c.Press(kEscKey);
    });
    const auto result = RunOn(board, console);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(console.scriptDone());
  }
}

}  // namespace
}  // namespace orv::test

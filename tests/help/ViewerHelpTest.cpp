// F1 in the record viewer: the help on the viewer, from ORV.HLP in the
// program's directory.
#include <gtest/gtest.h>

#include "support/Keys.h"
#include "support/ProgramHelp.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

TEST(ViewerHelp, F1ShowsTheViewersPageAndEscReturnsToTheRecord) {
  test::TestBoard board;
  board.Write();
  WriteProgramHelp(board);

  ScriptedConsole console;
  Frame viewer;
  console.Then([&](const Frame& f) { viewer = f; });
  console.Press(Ext(scan::kF1)).Then([](const Frame& f) {
    EXPECT_NE(RowText(f, 6).find("The record viewer"), std::string::npos);
    EXPECT_EQ(RowText(f, 21).substr(58, 6), " PgDn ");
  });
  console.Press(kEscKey).Then([&](const Frame& f) { EXPECT_EQ(f.cells, viewer.cells); });
  console.Press(kEscKey);
  EXPECT_EQ(test::RunOn(board, console).exitCode, 0);
  EXPECT_TRUE(console.scriptDone());
}

// The keys a newcomer misses: F12's Alt layer, where held Alt or Ctrl shows
// its bar, and how a field's text is replaced.
TEST(ViewerHelp, TheHelpNamesF12sAltLayerWhereHeldKeysShowAndCtrlBackspace) {
  test::TestBoard board;
  board.Write();
  WriteProgramHelp(board);
  ScriptedConsole console;
  const auto shows = [](const std::string& text) {
    return [text](const Frame& f) { EXPECT_NE(ScreenText(f).find(text), std::string::npos) << ScreenText(f); };
  };
  const Key pgDn = Ext(scan::kPgDn);
  console.Press(Ext(scan::kF1)).Press(pgDn);
  console.Then(shows("F12  the next key is an Alt key"));
  console.Then(shows("Held Alt or Ctrl shows its keys in the bar only"));
  console.Then(shows("on the Linux console and kitty-protocol terminals"));
  console.Press(pgDn).Then(shows("Where the desktop keeps Alt-F keys, press F12"));
  console.Press(kEscKey);
  console.Press(Ext(scan::kF2)).Press(Ext(scan::kF1)).Press(pgDn);
  console.Then(shows("Ctrl-Backspace  empty the field from the cursor"));
  // The editor empties the type-ahead after its help: the keys that follow come after a look.
  console.Press(kEscKey).Then(shows("Editing User record # 0"));
  console.Press(kEscKey).Press(kEscKey);
  EXPECT_EQ(test::RunOn(board, console).exitCode, 0);
  EXPECT_TRUE(console.scriptDone());
}

TEST(ViewerHelp, WithoutTheHelpFileF1ShowsTheHelpError) {
  test::TestBoard board;
  board.Write();
  ScriptedConsole console;
  console.Press(Ext(scan::kF1)).Then([](const Frame& f) {
    EXPECT_NE(RowText(f, 8).find("  HELP Error  "), std::string::npos);
    EXPECT_NE(RowText(f, 11).find("ORV.HLP\" cannot be found!"), std::string::npos);
  });
  // The first Esc closes the error window, the second ends the program.
  console.Press(kEscKey).Press(kEscKey);
  EXPECT_EQ(test::RunOn(board, console).exitCode, 0);
}

// Help never ends the program: with an ORV.HLP that cannot be read, F1 in
// the record editor shows the help error and the edit goes on.
TEST(ViewerHelp, AnUnreadableHelpFileLeavesTheEditOpen) {
  TestBoard board;
  board.Write();
  // A directory of that name exists but cannot be read as a file, which differs from the missing
  // file above.
  std::filesystem::create_directory(board.file("ORV.HLP"));
  ScriptedConsole console;
  console.Press(Ext(scan::kF2)).Type("x").Press(Ext(scan::kF1)).Then([](const Frame& f) {
    EXPECT_NE(RowText(f, 8).find("  HELP Error  "), std::string::npos);
  });
  console.Press(kEscKey).Then([](const Frame& f) {
    EXPECT_EQ(RowText(f, 1).substr(2, 27), "[ Editing User record # 0 ]");
    EXPECT_EQ(RowText(f, 3).substr(17, 3), "xSy");
  });
  // The cursor is at the start of the field again after the help, so y lands before the x typed
  // earlier.
  console.Type("y").Then([](const Frame& f) { EXPECT_EQ(RowText(f, 3).substr(17, 3), "yxS"); });  // the field afresh
  console.Press(kEscKey).Press(kEnterKey).Press(kEscKey);
  const RunResult result = RunOn(board, console);
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_TRUE(console.scriptDone());
  // The edit was stored with both letters, and with the capitals set anew: yxSysop Sam became
  // Yxsysop Sam.
  EXPECT_EQ(board.ReadUser(0).Name(), "Yxsysop Sam");
}

}  // namespace
}  // namespace orv::test

/*
 * Checks what the program does before its first screen: which files it needs, in what order it
 * misses them, where it finds its own files and how it reports a failure. A test writes a complete
 * board, then removes, shortens or renames files, runs a session and looks at the exit code, the
 * error text and often the screen. Numbered errors appear in a box that waits for a key and give
 * their number as the exit code. Files that are there but too short end the run with a runtime
 * error line and exit code 100.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/Settings.h"
#include "platform/ProgramFiles.h"

#include "support/Keys.h"
#include "support/RunProgram.h"

namespace orv::test {
namespace {

// The damage is done to a board already written to disk. The code is the number in the box, in the
// error text and in the exit code alike.
struct FatalCase {
  const char* what;
  std::function<void(TestBoard&)> damage;
  int code;
};

TEST(StartUp, FatalChecksInTheirOrder) {
  // The first four rows remove two files each, so that two checks could fail and the code tells
  // which comes first: without both ORV.CFG and CONFIG.BBS the answer is 30, not 9.
  const FatalCase cases[] = {
      {"no ORV.CFG", [](TestBoard& b) { b.Remove("ORV.CFG"); b.Remove("CONFIG.BBS"); }, 30},
      {"no CONFIG.BBS", [](TestBoard& b) { b.Remove("CONFIG.BBS"); b.Remove("USERS.BBS"); }, 9},
      {"no USERS.BBS", [](TestBoard& b) { b.Remove("USERS.BBS"); b.Remove("SYSINFO.BBS"); }, 1},
      {"no LASTREAD.BBS", [](TestBoard& b) { b.Remove("LASTREAD.BBS"); b.Remove("SYSINFO.BBS"); }, 7},
      {"sizes differ",
       [](TestBoard& b) {
         // The file is still there but no longer matches USERS.BBS in length, which is error 25
         // and not the 7 of a missing file.
         auto bytes = b.Bytes("LASTREAD.BBS");
         bytes.resize(bytes.size() - 400);
         b.WriteBytes("LASTREAD.BBS", bytes);
       },
       25},
      {"no SYSINFO.BBS", [](TestBoard& b) { b.Remove("SYSINFO.BBS"); }, 10},
  };
  for (const auto& c : cases) {
    TestBoard board;
    board.Write();
    c.damage(board);
    ScriptedConsole console;
    // The closing spaces matter: with them, the title for error 1 is not found inside the one for
    // error 10.
    const std::string title = "  ERROR #" + std::to_string(c.code) + "  ";
    console.Then([&](const Frame& f) {
      std::string screen;
      for (int r = 1; r <= 25; ++r) screen += RowText(f, r);
      EXPECT_NE(screen.find(title), std::string::npos) << c.what;
      EXPECT_NE(screen.find("  Press \x11\xC4\xD9 to return to DOS  "), std::string::npos) << c.what;
    });
    // The x must leave the box open. If it closed it, the Enter would remain unused and scriptDone
    // would be false.
    console.Press(Key{'x', 0x2D}).Press(kEnterKey);
    const auto result = RunOn(board, console);
    EXPECT_EQ(result.exitCode, c.code) << c.what;
    EXPECT_NE(result.errors.find("Error #" + std::to_string(c.code) + ":"), std::string::npos) << result.errors;
    EXPECT_TRUE(console.left());
    EXPECT_TRUE(console.scriptDone()) << c.what;
  }
}

TEST(StartUp, MissingConfigUsesFixedErrorColours) {
  TestBoard board;
  board.Write();
  board.Remove("ORV.CFG");
  ScriptedConsole console;
  console.Then([](const Frame& f) {
    // The high four bits of an attribute are the background and the low four the text colour: 0x4F
    // is 15 on 4, and the title's 0x4A is 10 on the same 4.
    EXPECT_EQ(f.at(8, 11).attr, 0x4F);                     // frame: white on red
    EXPECT_NE(RowText(f, 8).find("ERROR #30"), std::string::npos);
    EXPECT_EQ(f.at(8, 37).attr, 0x4A);                     // title: light green on red
  });
  console.Press(kEscKey);
  EXPECT_EQ(RunOn(board, console).exitCode, 30);
}

// ORV.CFG and ORV.INI are each taken from the first place that holds one;
// message 30 is followed on stderr by the places looked in.
TEST(StartUp, TheProgramsOwnFilesFromTheirPlaces) {
  TestBoard board;
  board.Write();
  TempDir own, program;
  // A rename cannot cross filesystems, so the board and this directory must lie on the same one.
  // Afterwards ORV.CFG is just in the first place and ORV.INI just in the second, and neither is
  // with the board.
  std::filesystem::rename(board.file("ORV.CFG"), own / "ORV.CFG");
  // The unnamed stream is closed at the end of this statement, so the text is on the disk before
  // ReadSettings looks for it.
  std::ofstream(program / "ORV.INI") << "esc_delay_ms = 70\n";
  const ProgramFilePlaces places({own.path(), program.path()}, program.path());
  std::vector<IgnoredSetting> ignored;
  EXPECT_EQ(ReadSettings(places, ignored).escDelayMs, 70);
  ScriptedConsole console;
  console.Then([](const Frame& f) { EXPECT_NE(RowText(f, 23).find("O.R.V."), std::string::npos); }).Press(kEscKey);
  std::ostringstream errors;
  EXPECT_EQ(RunOrvane(console, Settings{}, places, board.dir(), errors), 0) << errors.str();

  // Now neither place holds ORV.CFG, and the same places object must lead to error 30, with both
  // directories named in search order.
  std::filesystem::remove(own / "ORV.CFG");
  ScriptedConsole none;
  none.Press(kEscKey);
  std::ostringstream said;
  EXPECT_EQ(RunOrvane(none, Settings{}, places, board.dir(), said), 30);
  EXPECT_NE(said.str().find("Error #30: The configurationfile ORV.CFG cannot be found in the same directory as ORV.EXE."),
            std::string::npos)
      << said.str();
  EXPECT_NE(said.str().find("\nORV.CFG looked for in " + own.path().string() + ", " + program.path().string() + "\n"),
            std::string::npos)
      << said.str();
}

TEST(StartUp, WithoutExtendedLastReadAMissingLastReadGoesUnnoticed) {
  TestBoard board;
  // With the setting left as TestBoard has it, the same removal is error 7.
  board.bbs.SetExtendedLastRead(false);
  board.Write();
  board.Remove("LASTREAD.BBS");
  ScriptedConsole console;
  console.Press(kEscKey);
  EXPECT_EQ(RunOn(board, console).exitCode, 0);
}

TEST(StartUp, FilesFoundWhateverTheCaseOfTheirNames) {
  TestBoard board;
  board.Write();
  // Where names are case-sensitive, the exact names are now gone, and the run succeeds just if
  // they are matched without regard to case.
  std::filesystem::rename(board.file("USERS.BBS"), board.file("users.bbs"));
  std::filesystem::rename(board.file("ORV.CFG"), board.file("orv.cfg"));
  ScriptedConsole console;
  console.Press(kEscKey);
  EXPECT_EQ(RunOn(board, console).exitCode, 0);
}

TEST(StartUp, DamagedFilesEndWithTheRuntimeErrorReport) {
  // The files exist, so the checks for missing ones pass and it is the read that comes up short.
  // No key is queued, as this report does not wait for one.
  struct Case {
    const char* file;
    std::size_t size;
    const char* place;
  } cases[] = {{"ORV.CFG", 1000, "ORV.CFG read"}, {"CONFIG.BBS", 9000, "CONFIG.BBS read"},
               {"SYSINFO.BBS", 0, "SYSINFO.BBS read"}};
  for (const auto& c : cases) {
    TestBoard board;
    board.Write();
    auto bytes = board.Bytes(c.file);
    bytes.resize(c.size);
    board.WriteBytes(c.file, bytes);
    ScriptedConsole console;
    const auto result = RunOn(board, console);
    EXPECT_EQ(result.exitCode, 100) << c.file;
    EXPECT_EQ(result.errors, std::string("Runtime error 100 at ") + c.place + "\n");
  }
  // An empty user file is tried apart from the table, with extended last-read off so that
  // LASTREAD.BBS plays no part.
  TestBoard board;
  board.bbs.SetExtendedLastRead(false);
  board.users.clear();
  board.Write();
  ScriptedConsole console;
  EXPECT_EQ(RunOn(board, console).errors, "Runtime error 100 at USERS.BBS read\n");
}

TEST(StartUp, MoreRecordsThanRecordNumbersCanHoldAreRefused) {
  TestBoard board;
  board.bbs.SetExtendedLastRead(false);
  board.Write();
  // One record of 158 bytes more than the 32768 whose numbers, 0 to 32767, fit a signed 16-bit
  // integer.
  board.WriteBytes("USERS.BBS", std::vector<std::uint8_t>(158 * 32769, 0));
  ScriptedConsole console;
  console.Press(kEnterKey);
  const auto result = RunOn(board, console);
  EXPECT_EQ(result.exitCode, 26);
  EXPECT_NE(result.errors.find("more than 32768 records"), std::string::npos);
}

}  // namespace
}  // namespace orv::test

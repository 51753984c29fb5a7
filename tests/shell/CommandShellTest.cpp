/*
 * Runs whole viewer sessions from a script of keys and checks what Alt-J does: which program is
 * started, with what banner, and what the screen and the board's files look like afterwards. The
 * scripted console starts no real shell; it records each request in children() and returns the
 * outcome set by SetChild. Steps queued with Press and Then run in order once RunToExit starts the
 * session, so whatever their lambdas capture must live until it returns.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/ReplaceFile.h"
#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/ScopedEnvironment.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

constexpr Key kAltJ{0, scan::AltLetter('J')};

bool Contains(const Frame& f, const std::string& text) { return ScreenText(f).find(text) != std::string::npos; }

TEST(CommandShell, RunsTheShellInTheBoardDirectoryAndComesBackToTheSameScreen) {
  // SHELL is pinned so that the expected argv does not depend on the machine running the test.
  const ScopedEnvironment shell("SHELL", "/bin/bash");
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  Frame before;
  // Down leaves record 0 first, so that a return to the start of the file would not pass for a
  // return to the same screen.
  console.Press(Ext(scan::kDown)).Then([&](const Frame& f) { before = f; });
  console.Press(kAltJ);
  console.Then([&](const Frame& after) { EXPECT_EQ(after, before) << "cells, key bar and cursor as before"; });
  console.Press(kEscKey);
  RunToExit(board, console);

  ASSERT_EQ(console.children().size(), 1u);
  const ChildProgram& child = console.children()[0];
  EXPECT_EQ(child.argv, std::vector<std::string>{"/bin/bash"});
  EXPECT_EQ(child.directory, board.dir());
  EXPECT_EQ(child.environment, (std::vector<std::pair<std::string, std::string>>{{"ORV_SHELL", "1"}}));
  EXPECT_EQ(ShownRecord(before), 1);
}

TEST(CommandShell, BannerTellsHowToReturnAndTheProgramsSize) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  console.Press(kAltJ).Press(kEscKey);
  RunToExit(board, console);
  ASSERT_EQ(console.children().size(), 1u);
  const std::string& banner = console.children()[0].banner;

  const std::string first = "You are now in the shell - Type exit followed by \x11\xC4\xD9 to return to O.R.V.";
  // The first line has 72 characters, so 4 spaces centre it in 80 columns; the other 4 are the two
  // CR LF pairs after it.
  ASSERT_EQ(banner.substr(0, 4 + first.size() + 4), std::string(4, ' ') + first + "\r\n\r\n");
  const std::string second = banner.substr(4 + first.size() + 4);
  std::smatch m;
  // The size differs from run to run, so only its form is checked: groups of three digits parted
  // by dots and no leading zero, as in 1.234.567.
  ASSERT_TRUE(std::regex_match(second, m, std::regex("( +)(Allocated [1-9][0-9]{0,2}(\\.[0-9]{3})* bytes in memory)\r\n\r\n")))
      << second;
  // With 1.234.567 the text has 35 characters and gets (80 - 35) / 2 = 22 spaces, the odd column
  // going to the right.
  EXPECT_EQ(m[1].length(), (80 - m[2].length()) / 2) << "centred in 80 columns";
}

// A tool run in the shell may write the board's files anew (a new file
// renamed over the old one) or shorten them: the viewer shows what is on
// disk afterwards, and later changes go into the new file.
TEST(CommandShell, BoardFilesWrittenAnewInTheShellAreTheOnesUsedAfterwards) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  console.SetChild([&](const ChildProgram&) {
    std::vector<std::uint8_t> bytes;
    for (const char* name : {"Sysop Sam", "Written In Shell"}) {
      const UserRecord u = TestUser(name);
      bytes.insert(bytes.end(), u.bytes().begin(), u.bytes().end());
    }
    // A false result means the file was replaced. Both files get two records, because the shorter
    // one limits how many users the viewer shows.
    EXPECT_FALSE(ReplaceFile(board.file("USERS.BBS"), bytes));
    EXPECT_FALSE(ReplaceFile(board.file("LASTREAD.BBS"), std::vector<std::uint8_t>(2 * LastReadRecord::kSize)));
    return ChildOutcome{true, 0};
  });
  // Record 2 no longer exists after the shell, so the viewer has to fall back to the new last
  // record, 1.
  console.Press(Ext(scan::kEnd)).Press(kAltJ);  // on record 2 of 3
  console.Then([](const Frame& f) {
    EXPECT_EQ(ShownRecord(f), 1) << "the file has two records now";
    EXPECT_TRUE(Contains(f, "Written In Shell"));
  });
  console.Press(Ext(scan::AltLetter('D')));  // marks the user deleted
  console.Press(kEscKey);
  RunToExit(board, console);
  const UserRecord written = board.ReadUser(1);
  EXPECT_EQ(written.Name(), "Written In Shell");
  EXPECT_EQ(written.Attrib() & attrib::kDeleted, attrib::kDeleted);
}

TEST(CommandShell, ShellThatCannotBeStartedGetsMessage38AndTheScreenBack) {
  const std::string longPath = "/opt/" + std::string(60, 'x') + "/bin/zsh";
  // A path too long for the message keeps its end, where the program's name is: the 73 characters
  // here become "..." and the last 51.
  struct Case {
    std::string shell;
    std::string shown;
  } cases[] = {
      {"/no/such/shell", "/no/such/shell"},
      {longPath, "..." + longPath.substr(longPath.size() - 51)},
  };
  for (const auto& c : cases) {
    const ScopedEnvironment shell("SHELL", c.shell.c_str());
    TestBoard board;
    board.Write();
    ScriptedConsole console;
    console.SetChild([](const ChildProgram&) { return ChildOutcome{false, 0}; });
    Frame before;
    console.Then([&](const Frame& f) { before = f; });
    console.Press(kAltJ);
    console.Then([&](const Frame& f) {
      EXPECT_EQ(RowText(f, 8).find("ERROR #38"), 36u) << c.shell;
      EXPECT_EQ(RowText(f, 10).find("Unable to start the command shell"), 24u);
      // The path is centred on column 40: the 14 characters of the short one start at 33, the 54
      // of the cut one at 13.
      EXPECT_EQ(RowText(f, 11).find(c.shown), 40 - c.shown.size() / 2) << c.shell;
      EXPECT_EQ(RowText(f, 13).find("Operation aborted!"), 31u);
    });
    console.Press(kEnterKey);
    // The whole frame is compared, so a trace of the message box left behind would fail here.
    console.Then([&](const Frame& f) { EXPECT_EQ(f, before) << c.shell; });
    console.Press(kEscKey);
    RunToExit(board, console);
  }
}

TEST(CommandShell, TwiceInARow) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  // No key comes between the two, so the first return must leave the viewer ready for its next
  // command at once.
  console.Press(kAltJ).Press(kAltJ).Press(kEscKey);
  RunToExit(board, console);
  EXPECT_EQ(console.children().size(), 2u);
}

}  // namespace
}  // namespace orv::test

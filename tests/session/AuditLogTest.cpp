/*
 * Checks the audit log that a run leaves in the board's directory: how changes and packs are
 * worded, the mode of the file, and what happens when it cannot be written or is switched off.
 * UserChanges is called directly with two versions of a record. The other tests write a board,
 * play keys through the whole program and then read the log or the user's record back from disk.
 */
#include "session/AuditLog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

// Returns the whole log, or an empty string when the file cannot be opened, so a missing log fails
// the searches for expected lines.
std::string LogText(const TestBoard& board) {
  std::ifstream in(board.file("ORV.LOG"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AuditLog, NamesWhatChangedFromWhatToWhat) {
  UserRecord before = TestUser("Kari Hansen", 10), after = before;
  // The fields are set in another order than the text lists them: SecLvl is set first but reported
  // last. A changed password is mentioned without either value.
  after.SetSecLvl(20);
  after.SetAttrib(attrib::kDeleted | attrib::kNoKill);
  after.SetPassword("new secret");
  after.SetCity("Bergen, Norge");
  EXPECT_EQ(UserChanges(before, after),
            "City \"" + before.City() + "\" -> \"Bergen, Norge\"; password changed; Attrib (none) -> Deleted, No-Kill; "
            "SecLvl 10 -> 20");
  EXPECT_EQ(UserChanges(before, before), "");
}

TEST(AuditLog, OneLineForEveryChangeOwnerOnlyAndNeverAPassword) {
  TestBoard board;
  board.users[1].SetPassword("old secret");
  board.Write();
  ScriptedConsole console;
  console.Press(Ext(scan::AltLetter('S')));                  // a toggle on record 0
  console.Press(Ext(scan::kRight)).Press(Ext(scan::kF2));    // the editor on record 1
  console.Press(Ext(scan::kDown)).Press(Ext(scan::kDown));   // to the password
  // Ctrl-Backspace clears the old password so that the new one replaces it; Esc and Enter then
  // leave the editor and save.
  console.Press(kCtrlBackspace).Type("new secret").Press(kEscKey).Press(kEnterKey);
  console.Press(kEscKey);
  RunToExit(board, console);
  const std::string log = LogText(board);
  // The time can be compared as fixed text only because the run does not use the real clock.
  EXPECT_NE(log.find("2026-12-20 12:00:00  #0 " + board.users[0].Name() + ": Attrib (none) -> Screen Clear\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("#1 " + board.users[1].Name() + ": password changed"), std::string::npos) << log;
  // Both the old and the new password contain "secret", so one search covers the two. The checks
  // above show that the log is not empty, without which this one would prove nothing.
  EXPECT_EQ(log.find("secret"), std::string::npos) << log;
  struct stat info {};
  ASSERT_EQ(::stat(board.file("ORV.LOG").c_str(), &info), 0);
  // The mask drops the file type bits; 0600 is reading and writing for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600U);
}

TEST(AuditLog, APackIsOneLineWithItsCounts) {
  TestBoard board;
  // The marked user joins the board's three, which gives the 1 of 4 in the log line.
  board.users.push_back(TestUser("Gone Away", 5));
  board.users.back().SetAttrib(attrib::kDeleted);
  board.Write();
  ScriptedConsole console;
  console.Press(Ext(scan::kF7)).Press(Key{'m', 0x32}).Press(kEnterKey).Press(kEnterKey).Press(kEscKey);
  console.Press(kEscKey);
  RunToExit(board, console);
  EXPECT_NE(LogText(board).find("  Pack (marked users): 1 of 4 records removed\n"), std::string::npos) << LogText(board);
}

TEST(AuditLog, APackByDaysSaysTheLimitCounts) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  console.Press(Ext(scan::kF7)).Press(Key{'t', 0x14}).Type("9").Press(kEnterKey).Press(kEnterKey);
  console.Press(kEnterKey).Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
  // The expected text stops after the colon: the limit of 9 days is checked, the counts that
  // follow are not.
  EXPECT_NE(LogText(board).find("  Pack (absent 9 days or more): "), std::string::npos) << LogText(board);
}

// A line that cannot be written is told once a run, with the reason; the
// change it describes is made.
TEST(AuditLog, ALogThatCannotBeWrittenIsToldOnce) {
  const struct {
    const char* what;
    std::function<void(const TestBoard&)> damage;
    const char* reason;
  } cases[] = {
      {"a directory", [](const TestBoard& b) { std::filesystem::create_directory(b.file("ORV.LOG")); },
       "Is a directory"},
      {"a dangling link", [](const TestBoard& b) { std::filesystem::create_symlink("gone", b.file("ORV.LOG")); },
       "it is a symbolic link"},
      {"a FIFO", [](const TestBoard& b) { ASSERT_EQ(::mkfifo(b.file("orv.log").c_str(), 0600), 0); },
       "it is not a plain file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    board.Write();
    c.damage(board);
    // The message spells the file as it is on disk. The FIFO is created as orv.log, so that case
    // also shows that the log is found whatever the case of its name.
    const std::string box = std::string("The audit log ") + (std::string(c.what) == "a FIFO" ? "orv.log" : "ORV.LOG") +
                            " cannot be written: " + c.reason;
    ScriptedConsole console;
    console.Press(Ext(scan::AltLetter('D')));
    console.Then([&](const Frame& f) { EXPECT_NE(ScreenText(f).find(box), std::string::npos) << ScreenText(f); });
    // Enter closes the box. The second toggle has a line to log as well, and this time no box may
    // appear.
    console.Press(kEnterKey).Press(Ext(scan::AltLetter('S')));
    console.Then([&](const Frame& f) { EXPECT_EQ(ScreenText(f).find("audit log"), std::string::npos); });
    console.Press(kEscKey);
    RunToExit(board, console);
    // Both flags are on disk, so neither toggle was lost with its log line.
    EXPECT_EQ(board.ReadUser(0).Attrib(), attrib::kDeleted | attrib::kScreenClear);
  }
}

TEST(AuditLog, SwitchedOffWritesNothing) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  console.Press(Ext(scan::AltLetter('S'))).Press(kEscKey);
  Settings settings;
  // The assertion ends the test if the setting is not accepted, since the run below would then not
  // have the log switched off.
  ASSERT_TRUE(ApplySettingLine(settings, "audit_log = off"));
  EXPECT_EQ(RunOn(board, console, settings).exitCode, 0);
  // The toggle was saved, so the log is not missing merely because nothing happened.
  EXPECT_EQ(board.ReadUser(0).Attrib(), attrib::kScreenClear);
  EXPECT_FALSE(std::filesystem::exists(board.file("ORV.LOG")));
}

}  // namespace
}  // namespace orv::test

// Read-only mode: the board's files opened for reading only and nothing
// written anywhere; the commands that would write say so and do nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "hardening/BoardSnapshot.h"
#include "hardening/ChildSession.h"
#include "hardening/ScriptSteps.h"
#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test::damaged {
namespace {

// The notice is repeated here word for word because the tests look for it in the screen's text;
// new wording in the program has to be copied to this line.
constexpr const char* kReadOnlyLine = "Orvane runs read-only: nothing is written.";

// Runs Orvane read-only on the board with the console's script: it ends
// normally and the board's directory is as it was before.
void ExpectReadOnlyRunChangesNothing(TestBoard& board, ScriptedConsole& console, const Snapshot& before) {
  // Read-only mode is switched on in the settings here, while the child-process test below does it
  // through ORV.INI. The script must be queued before the call, since RunOn plays it.
  Settings settings;
  settings.readOnly = true;
  const RunResult result = RunOn(board, console, settings);
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(Changes(before, TakeSnapshot(board.dir()), {}), "");
}

// Every entry of the board directory, and the directory itself, readable
// and nothing more.
void MakeReadOnly(const std::filesystem::path& dir, bool readOnly) {
  using std::filesystem::perms;
  const perms read = perms::owner_read | perms::group_read | perms::others_read;
  // The files in a directory can be opened only while its search bits are set, so they stay on
  // both ways; the write bit decides whether files can be created or removed there.
  const perms search = perms::owner_exec | perms::group_exec | perms::others_exec;
  if (!readOnly) std::filesystem::permissions(dir, read | search | perms::owner_write);
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::filesystem::permissions(entry.path(), readOnly ? read : read | perms::owner_write);
  }
  if (readOnly) std::filesystem::permissions(dir, read | search);
}

TEST(ReadOnlyMode, RunsOnABoardTheSysopMayOnlyReadAndWritesNothing) {
  TestBoard board;
  board.Write();
  board.WriteBytes("ORV.INI", {'r', 'e', 'a', 'd', '_', 'o', 'n', 'l', 'y', ' ', '=', ' ', 'o', 'n', '\n'});
  HandOverToOrdinaryUser(board);
  MakeReadOnly(board.dir(), true);
  // Taken after the permissions change, as its counterpart is taken before they are restored, so
  // that neither change can count as something the run did.
  const Snapshot before = TakeSnapshot(board.dir());
  const Step refused = Steps({Sees(kReadOnlyLine), kEnter});
  // Users are numbered from 0: the status shows 0 of 2 where the lists count 3. The first steps
  // only read (statistics, lists, a search) and must work as usual; the later ones send commands
  // that would write, each answered by the notice and closed with Enter.
  const std::vector<Step> steps = {
      Sees("[ User #    0 of 2 ]"),
      Extended(scan::kRight), Sees("Ola Nordmann"),
      Extended(scan::kF6), Sees("User Statistics"), kEnter, kEnter,
      Extended(scan::kF10), Typed("c"), Sees("Top 10 Callers"), kEnter, kEsc,
      Typed("L"), Sees("List of 3 users"), kEsc,
      Extended(scan::kF5), Typed("n"), Typed("hansen"), kEnter, Sees("List of the 1 found users"), kEsc, kEsc,
      Extended(scan::kF9), kEnter, Typed("s"), Sees("List of 3 users"), kEsc,
      Extended(scan::kF9), kEnter, Typed("f"), refused,
      Extended(scan::AltLetter('D')), refused,
      Extended(scan::kF2), refused,
      Extended(scan::kF8), refused,
      Extended(scan::kF7), refused,
      kEsc,
  };
  const Seen seen = RunInChild(steps, {.ordinaryUser = true}, board);
  const Snapshot after = TakeSnapshot(board.dir());
  MakeReadOnly(board.dir(), false);  // for the temporary directory's removal
  // GTEST_SKIP leaves the test at once, so it stands after the permissions are restored; otherwise
  // the directory would still be read-only when the board is removed.
  if (!seen.ran) GTEST_SKIP() << "cannot run as an ordinary user here";
  EXPECT_EQ(seen.misses, "");
  EXPECT_EQ(seen.exitCode, 0) << seen.errors;
  EXPECT_EQ(seen.errors, "");
  // The exit code alone would not show that the session got through all its steps.
  EXPECT_TRUE(seen.scriptDone);
  EXPECT_EQ(Changes(before, after, {}), "");
}

TEST(ReadOnlyMode, EveryCommandThatWouldWriteSaysSoAndDoesNothing) {
  TestBoard board;
  board.Write();
  const Snapshot before = TakeSnapshot(board.dir());
  ScriptedConsole console;
  for (const std::uint8_t scanCode :
       {scan::kF2, scan::kF3, scan::kF4, scan::kF7, scan::kF8, scan::AltLetter('U'), scan::kCtrlPadMinus,
        scan::kCtrlPadPlus, scan::AltLetter('D'), scan::AltLetter('S'), scan::AltLetter('M'), scan::AltLetter('A'),
        scan::AltLetter('N'), scan::AltLetter('I'), scan::AltLetter('E'), scan::kAltF1, scan::kAltF3, scan::kAltF4,
        scan::kAltF6, scan::kAltF7, scan::kAltF8, scan::kAltF9}) {
    console.Press(Ext(scanCode));
    // The check runs later, during the run, when the loop variable is gone; hence the capture by
    // value.
    console.Then([scanCode](const Frame& f) {
      EXPECT_NE(ScreenText(f).find(kReadOnlyLine), std::string::npos) << "scan code " << int(scanCode);
    });
    console.Press(kEnterKey);
  }
  console.Press(kEscKey);
  ExpectReadOnlyRunChangesNothing(board, console, before);
  EXPECT_TRUE(console.scriptDone());
}

// Alt-F5 only reads until its upgrade: the answers show, and "Y" meets the
// same refusal as every write, with the level shown as it is on disk.
TEST(ReadOnlyMode, TheQuestionnaireShowsAndItsUpgradeSaysSoAndDoesNothing) {
  TestBoard board;
  board.config.SetQuestionnaireFile("QUESTION.ANS");
  const std::string answers = "** Ola Nordmann answered the questionnaire on 03-04-95.\r\nAge: 40\r\n";
  board.WriteBytes("QUESTION.ANS", std::vector<std::uint8_t>(answers.begin(), answers.end()));
  board.Write();
  const Snapshot before = TakeSnapshot(board.dir());
  ScriptedConsole console;
  // The right arrow moves from user 0 to Ola Nordmann, whom the answers belong to.
  console.Press(Ext(scan::kRight)).Press(Ext(scan::kAltF5));
  console.Then([](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("Ola Nordmann answered the questionnaire on 03-04-95"), std::string::npos)
        << ScreenText(f);
    EXPECT_NE(ScreenText(f).find("Press 'Y' to upgrade the security for the user."), std::string::npos);
  });
  console.Press(Key{'y', 0x15});
  console.Then([](const Frame& f) { EXPECT_NE(ScreenText(f).find(kReadOnlyLine), std::string::npos) << ScreenText(f); });
  console.Press(kEnterKey);
  // The field is five characters wide and right-aligned, so level 10 reads as three spaces and two
  // digits.
  console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 7, 18, 5), "   10") << ScreenText(f); });
  console.Press(kEscKey);
  ExpectReadOnlyRunChangesNothing(board, console, before);
  EXPECT_TRUE(console.scriptDone());
}

TEST(ReadOnlyMode, LeftoversOfAStoppedPassAreNamedAndLeftAsTheyAre) {
  TestBoard board;
  board.Write();
  board.WriteBytes("USERS.RPL", {'U', 'S', 'E', 'R', 'S', '.', 'B', 'B', 'S', '\n'});
  board.WriteBytes("USERS.ORV", board.Bytes("USERS.BBS"));
  board.WriteBytes(".0.ORV.a1b2c3", {'x'});
  const Snapshot before = TakeSnapshot(board.dir());
  ScriptedConsole console;
  // No key comes before this check: the notice must stand on the first screen that waits for one.
  // It lists the names sorted, not in the order they were written above.
  console.Then([](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("Read-only: .0.ORV.a1b2c3, USERS.ORV, USERS.RPL left as they are"),
              std::string::npos)
        << ScreenText(f);
  });
  console.Press(kEnterKey).Press(kEscKey);
  ExpectReadOnlyRunChangesNothing(board, console, before);
}

}  // namespace
}  // namespace orv::test::damaged

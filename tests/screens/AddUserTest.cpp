/*
 * Runs the program on a test board with scripted keys and judges adding a user by the bytes left
 * in USERS.BBS and LASTREAD.BBS. Most tests write the board, queue keys and screen checks in the
 * order they are to happen, run to exit and compare the files with what they held before. A check
 * queued with Then sees the screen as it is at that point of the script. Later tests put a marker
 * or half-done appends on disk first and watch what start-up makes of them. A few call the
 * password, marker and settings functions directly, without a run.
 */
#include "screens/AddUser.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/UserFigures.h"
#include "screens/RecordScreen.h"
#include "screens/ScreenSession.h"
#include "session/AdditionMarker.h"
#include "session/OwnFileNames.h"
#include "support/RunProgram.h"
#include "support/StoppedRun.h"

namespace orv::test {
namespace {

constexpr Key kNo{'n', 0x31};

// Cuts record n, counted from 0, out of a whole file: n = 3 and size 400 give bytes 1200 to 1599.
// The length is not checked here, so callers first assert that the file holds at least n + 1
// records.
std::vector<std::uint8_t> Record(const std::vector<std::uint8_t>& file, int n, std::size_t size) {
  return {file.begin() + static_cast<std::ptrdiff_t>(n * size),
          file.begin() + static_cast<std::ptrdiff_t>((n + 1) * size)};
}

// A board whose last user has last-read pointers 10, 20, 30 and Extra bytes.
struct AddRun {
  TestBoard board;
  int exitCode = -1;
  // Read back from disk after the write and before the program starts, so that a test can show the
  // older records kept byte for byte.
  std::vector<std::uint8_t> usersBefore, lastReadBefore;

  // Gives the last user values that show what the new record takes over: the two Extra bytes must
  // turn up in it, the attributes 0xFF must not. Three last-read records keep the pair in step,
  // and the third has pointers by which a copy is recognised.
  AddRun() {
    board.users[2].bytes()[150] = 0x5C;
    board.users[2].bytes()[157] = 0xC5;
    board.users[2].SetAttrib(0xFF);
    board.lastRead.resize(3);
    for (int i = 1; i <= 3; ++i) board.lastRead[2].SetEntry(i, static_cast<std::uint16_t>(10 * i));
  }
  // Presses F8, then the caller's keys, then Esc to leave the viewer, so the keys must end with
  // the viewer on screen. Changes to the board have to be made before this call, because it writes
  // the files.
  void Run(const std::function<void(ScriptedConsole&)>& keys, const Settings& settings = {}) {
    board.Write();
    usersBefore = board.Bytes("USERS.BBS");
    lastReadBefore = board.Bytes("LASTREAD.BBS");
    ScriptedConsole console;
    console.Press(Ext(scan::kF8));
    keys(console);
    console.Press(kEscKey);
    exitCode = RunOn(board, console, settings).exitCode;
    EXPECT_TRUE(console.scriptDone());
  }
};

TEST(AddUser, AppendsTheNewUserAndACopyOfTheLastReadRecord) {
  AddRun run;
  // Longer than the new user's "Name" on purpose: byte 0 holds the length and the H is the sixth
  // character, so it sits in byte 6, beyond bytes 1 to 4 that "Name" overwrites.
  run.board.users[2].SetName("Kari Hansen Olsen");
  run.Run([](ScriptedConsole& c) {
    c.Press(kEnterKey);  // confirmed
    c.Then([](const Frame& f) {
      EXPECT_EQ(TextAt(f, 1, 3, 27), "[ Editing User record # 3 ]");
      // The fill character follows the four letters at once, so nothing of a longer name shown
      // before is left in the field.
      EXPECT_EQ(TextAt(f, 3, 18, 5), "Name\xB0");
      EXPECT_EQ(TextAt(f, 4, 18, 26), "City, State" + std::string(14, ' ') + "]");  // none of the user shown before
      // The password appears as one mark for each of its eight characters, not as text.
      EXPECT_EQ(TextAt(f, 5, 18, 9), std::string(8, '\x09') + " ");
      EXPECT_EQ(TextAt(f, 7, 18, 5), "0    ");
      EXPECT_EQ(TextAt(f, 9, 18, 5), "00:01");
      EXPECT_EQ(TextAt(f, 10, 18, 8), "12-20-26");
    });
    c.Press(kEscKey);  // nothing changed: no question
    c.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 1, 3, 20), "[ User #    3 of 3 ]"); });
  });
  EXPECT_EQ(run.exitCode, 0);
  const auto users = run.board.Bytes("USERS.BBS");
  ASSERT_EQ(users.size(), 4 * UserRecord::kSize);
  EXPECT_TRUE(std::equal(run.usersBefore.begin(), run.usersBefore.end(), users.begin()));
  const UserRecord u = run.board.ReadUser(3);
  EXPECT_EQ(u.Name(), "Name");
  EXPECT_EQ(u.City(), "City, State");
  EXPECT_EQ(u.Password().size(), 8U);
  EXPECT_EQ(u.DataPhone(), "");
  EXPECT_EQ(u.LastTime(), "00:01");
  EXPECT_EQ(u.LastDate(), "12-20-26");
  EXPECT_EQ(u.ScreenLength(), 24);
  EXPECT_EQ(u.Attrib(), 0);
  EXPECT_EQ(u.SecLvl(), 0);
  EXPECT_EQ(u.bytes()[150], 0x5C);  // Extra as in the last record
  EXPECT_EQ(u.bytes()[157], 0xC5);
  EXPECT_EQ(u.bytes()[6], 'H');  // the old name's characters stay behind the length
  const auto lastRead = run.board.Bytes("LASTREAD.BBS");
  ASSERT_EQ(lastRead.size(), 4 * LastReadRecord::kSize);
  // The new user was left unedited, so its last-read record is still the copy with pointers 10, 20
  // and 30; saving an edit would have zeroed it.
  EXPECT_EQ(Record(lastRead, 3, 400), Record(lastRead, 2, 400));
  EXPECT_TRUE(std::equal(run.lastReadBefore.begin(), run.lastReadBefore.end(), lastRead.begin()));
}

// The user shown before F8 has every attribute and flag, an old date and a
// ratio of 4:1; the new user's screen shows none of them.
TEST(AddUser, TheNewUsersScreenShowsOnlyTheNewRecord) {
  AddRun run;
  // The viewer opens on record 0, so this is the user on screen when F8 is pressed.
  UserRecord& shown = run.board.users[0];
  shown.SetAttrib(0xFF);
  for (int bank = 0; bank < 4; ++bank) shown.SetFlag(bank, 0xFF);
  shown.SetLastDate("01-01-90");
  shown.SetUpK(10);
  shown.SetDownK(40);
  run.Run([](ScriptedConsole& c) {
    c.Press(kEnterKey).Then([](const Frame& f) {
      EXPECT_EQ(TextAt(f, 1, 3, 27), "[ Editing User record # 3 ]");
      const std::string marks = AttribMarks(0);
      for (int k = 0; k < 7; ++k) EXPECT_EQ(TextAt(f, 4 + k, 61, 1), marks.substr(static_cast<std::size_t>(k), 1));
      EXPECT_EQ(f.at(4, 63).attr, f.at(5, 63).attr);  // Deleted not highlighted
      for (int bank = 0; bank < 4; ++bank) EXPECT_EQ(TextAt(f, 16 + bank, 70, 8), FlagText(0));
      EXPECT_EQ(TextAt(f, 10, 30, 4), "   0");
      const RatioText none = DownloadUploadRatio(0, 0);
      const std::string ratio = none.left + ":" + none.right + " \xF2 " + none.percent;
      EXPECT_EQ(TextAt(f, 19, 37, static_cast<int>(ratio.size())), ratio);
    });
    c.Press(kEscKey);
  });
  EXPECT_EQ(run.exitCode, 0);
}

// Replaces the offered name, leaves the editor with Esc and confirms the save with Enter. The save
// stores the name with capitals and turns the new last-read record from a copy into 400 zero
// bytes; the three older records must stay as they were.
TEST(AddUser, SavingTheNewUserZeroesItsLastReadRecord) {
  AddRun run;
  run.Run([](ScriptedConsole& c) {
    c.Press(kEnterKey).Press(test::kCtrlBackspace).Type("new caller").Press(kEscKey).Press(kEnterKey);
  });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.board.ReadUser(3).Name(), "New Caller");
  const auto lastRead = run.board.Bytes("LASTREAD.BBS");
  ASSERT_EQ(lastRead.size(), 4 * LastReadRecord::kSize);
  EXPECT_EQ(Record(lastRead, 3, 400), std::vector<std::uint8_t>(400, 0));
  EXPECT_TRUE(std::equal(run.lastReadBefore.begin(), run.lastReadBefore.end(), lastRead.begin()));
}

// F8 must not create the second file here: USERS.BBS grows from three records to four, and no
// LASTREAD.BBS exists afterwards.
TEST(AddUser, WithoutExtendedLastReadOnlyUsersGrows) {
  AddRun run;
  run.board.bbs.SetExtendedLastRead(false);
  run.Run([](ScriptedConsole& c) { c.Press(kEnterKey).Press(kEscKey); });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.board.Bytes("USERS.BBS").size(), 4 * UserRecord::kSize);
  EXPECT_FALSE(std::filesystem::exists(run.board.file("LASTREAD.BBS")));
}

// The refusal comes before either append, so both files keep their bytes and the viewer is back on
// record 0 with 2 still the last number.
TEST(AddUser, AnsweredNoLeavesBothFiles) {
  AddRun run;
  run.Run([](ScriptedConsole& c) {
    c.Press(kNo);
    c.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 1, 3, 20), "[ User #    0 of 2 ]"); });
  });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.board.Bytes("USERS.BBS"), run.usersBefore);
  EXPECT_EQ(run.board.Bytes("LASTREAD.BBS"), run.lastReadBefore);
}

TEST(AddUser, AFullFileIsRefused) {
  TestBoard board;
  // With last-read records in use, 32768 users beside three such records would be out of step, and
  // the refusal tested here would not be reached.
  board.bbs.SetExtendedLastRead(false);
  board.Write();
  // Record numbers 0 to 32767 are all taken; at 158 bytes a record the file is 5177344 bytes long.
  const std::vector<std::uint8_t> full(UserRecord::kSize * 32768, 0);
  // Comes after Write, which puts the board's own three users into this file.
  board.WriteBytes("USERS.BBS", full);
  ScriptedConsole console;
  console.Press(Ext(scan::kF8));
  console.Then([](const Frame& f) {
    std::string screen;
    for (int r = 1; r <= 25; ++r) screen += RowText(f, r);
    EXPECT_NE(screen.find("USERS.BBS already holds 32768 users"), std::string::npos);
  });
  console.Press(kEnterKey).Press(kEscKey);
  EXPECT_EQ(RunOn(board, console).exitCode, 0);
  EXPECT_TRUE(console.scriptDone());
  EXPECT_EQ(board.Bytes("USERS.BBS"), full);
}

TEST(AddUser, ConfiguredNewUserPassword) {
  AddRun run;
  Settings settings;
  settings.newUserPassword = "Welcome";
  run.Run([](ScriptedConsole& c) { c.Press(kEnterKey).Press(kEscKey); }, settings);
  EXPECT_EQ(run.board.ReadUser(3).Password(), "Welcome");
}

// A generated password has eight characters, digits or small letters, and only the first may be a
// capital. Two calls must differ, so the result cannot be a fixed default. A configured password
// is returned unchanged, space and capitals included.
TEST(AddUser, RandomPasswordsWhenNoneIsConfigured) {
  const Settings none;
  const std::string first = NewUserPassword(none), second = NewUserPassword(none);
  EXPECT_NE(first, second);
  for (const std::string& p : {first, second}) {
    ASSERT_EQ(p.size(), 8U);
    for (std::size_t i = 0; i < p.size(); ++i) {
      const char c = p[i];
      EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (i == 0 && c >= 'A' && c <= 'Z')) << p;
    }
  }
  Settings set;
  set.newUserPassword = "Open Sesame";
  EXPECT_EQ(NewUserPassword(set), "Open Sesame");
}

// Add user appends to LASTREAD.BBS first and to USERS.BBS second. A stop between the two leaves
// four last-read records beside three users, and the next start must cut the extra one off, say so
// and open the viewer as usual.
TEST(AddUser, AStopBetweenItsTwoAppendsLeavesABoardThatOpensAsBefore) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  AddRun run;
  run.board.Write();
  const auto usersBefore = run.board.Bytes("USERS.BBS"), lastReadBefore = run.board.Bytes("LASTREAD.BBS");
  // Asserted, because without a real stop at this point the second run would have nothing to
  // repair.
  ASSERT_TRUE(StoppedBy(RunStoppedAt(run.board, "add-user-lastread-appended", {Ext(scan::kF8), kEnterKey})));
  ScriptedConsole console;
  console.Then([](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("Removed LASTREAD.BBS record #3, left by a stopped add user"), std::string::npos)
        << ScreenText(f);
  });
  console.Press(kEnterKey);
  console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 1, 3, 20), "[ User #    0 of 2 ]"); });
  console.Press(kEscKey);
  RunToExit(run.board, console);
  EXPECT_EQ(run.board.Bytes("USERS.BBS"), usersBefore);
  EXPECT_EQ(run.board.Bytes("LASTREAD.BBS"), lastReadBefore);
}

// A record is cut only if the marker accounts for all that was added: USERS.BBS has not grown, and
// LASTREAD.BBS has grown by exactly the record the marker holds. Anything else may be the board's
// own append and stays, even if the run then ends with 25 because the counts differ.
TEST(AddUser, StartUpCutsBackOnlyByItsMarker) {
  const UserRecord added = TestUser("Name");
  LastReadRecord boardsOwn;
  boardsOwn.SetEntry(1, 7);
  const std::size_t usersSize = 3 * UserRecord::kSize, lastReadSize = 3 * LastReadRecord::kSize;
  // Describes an add user that began with three records in each file: 474 and 1200 bytes, the user
  // to be added and a zeroed last-read record. A last-read record with pointer 7 therefore does
  // not match it.
  const AdditionMarker stopped{usersSize, added, lastReadSize, LastReadRecord{}};
  const struct {
    const char* what;
    std::optional<AdditionMarker> marker;  // none: no marker at all
    std::vector<LastReadRecord> lastReadAdded;
    bool usersAdded;
    const char* says;   // at start-up, or empty
    int exitCode;
    std::size_t lastReadRecords;  // afterwards
  } cases[] = {
      {"the board's own half-done append of a caller who read nothing", std::nullopt, {LastReadRecord{}}, false, "",
       25, 4},
      {"the board's half-done append beside a marker", stopped, {boardsOwn}, false, "", 25, 4},
      {"add user stopped between its appends", stopped, {LastReadRecord{}}, false,
       "Removed LASTREAD.BBS record #3, left by a stopped add user", 0, 3},
      {"add user stopped once both were appended", stopped, {LastReadRecord{}}, true, "", 0, 4},
      {"the board appended after add user's first append", stopped, {LastReadRecord{}, boardsOwn}, false, "", 25, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    board.lastRead.resize(3);
    for (const LastReadRecord& r : c.lastReadAdded) board.lastRead.push_back(r);
    if (c.usersAdded) board.users.push_back(added);
    board.Write();
    if (c.marker) board.WriteBytes(kAdditionMarker, MarkerBytes(*c.marker));
    ScriptedConsole console;
    if (*c.says != 0) {
      console.Then([&](const Frame& f) { EXPECT_NE(ScreenText(f).find(c.says), std::string::npos) << ScreenText(f); });
      console.Press(kEnterKey);
    }
    console.Press(c.exitCode == 25 ? kEnterKey : kEscKey);  // the error box, or out of the viewer
    EXPECT_EQ(RunOn(board, console).exitCode, c.exitCode);
    EXPECT_EQ(board.Bytes("LASTREAD.BBS").size(), c.lastReadRecords * LastReadRecord::kSize);
    // Expected in every case, whether or not something was cut, so that a stale marker cannot be
    // applied to later appends.
    EXPECT_FALSE(std::filesystem::exists(board.file(kAdditionMarker))) << "the marker goes";
  }
}

// Three bytes are too few for a marker, so its sizes and records cannot be relied on and nothing
// is cut. The fourth last-read record stays, which is why a second box follows the notice and the
// run ends with 25. The marker is removed all the same.
TEST(AddUser, AMarkerCutOffAsItWasWrittenCutsNothingAndSaysSo) {
  TestBoard board;
  board.lastRead.resize(4);
  board.Write();
  board.WriteBytes(kAdditionMarker, {'O', 'R', 'V'});
  ScriptedConsole console;
  console.Then([](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("USERS.ADD, left by a stopped add user, was not whole: nothing was cut back"),
              std::string::npos)
        << ScreenText(f);
  });
  console.Press(kEnterKey).Press(kEnterKey);
  EXPECT_EQ(RunOn(board, console).exitCode, 25);
  EXPECT_EQ(board.Bytes("LASTREAD.BBS").size(), 4 * LastReadRecord::kSize);
  EXPECT_FALSE(std::filesystem::exists(board.file(kAdditionMarker)));
}

// The counts must still agree at start-up, or the run would end there with 25. USERS.BBS is
// therefore grown from within the script, once the viewer is up. Both commands then refuse with a
// box, leave 4 and 3 records as they found them, and Esc still ends the program with 0.
TEST(AddUser, WhileThePairStaysOutOfStepAddUserAndFindAreNotRunAndTheProgramGoesOn) {
  for (const Key command : {Ext(scan::kF8), Ext(scan::kF5)}) {
    TestBoard board;
    board.Write();
    std::vector<std::uint8_t> grown = board.Bytes("USERS.BBS");
    grown.insert(grown.end(), grown.begin(), grown.begin() + UserRecord::kSize);
    ScriptedConsole console;
    // The board has appended to USERS.BBS and not yet to LASTREAD.BBS.
    console.Then([&](const Frame&) { board.WriteBytes("USERS.BBS", grown); });
    console.Press(command);
    console.Then([](const Frame& f) {
      EXPECT_NE(ScreenText(f).find("USERS.BBS holds 4 records, LASTREAD.BBS 3: not run, try again"),
                std::string::npos)
          << ScreenText(f);
    });
    console.Press(kEnterKey).Press(kEscKey);
    EXPECT_EQ(RunOn(board, console).exitCode, 0);
    EXPECT_EQ(board.Bytes("USERS.BBS").size(), 4 * UserRecord::kSize);
    EXPECT_EQ(board.Bytes("LASTREAD.BBS").size(), 3 * LastReadRecord::kSize);
  }
}

TEST(AdditionMarker, ReadsBackWhatWasWrittenAndRefusesAnythingElse) {
  AdditionMarker marker{474, TestUser("Name"), 1200, LastReadRecord{}};
  // A pointer other than zero, so that a last-read record lost on the way would show in the
  // comparison.
  marker.lastRead.SetEntry(2, 99);
  const std::vector<std::uint8_t> bytes = MarkerBytes(marker);
  const std::optional<AdditionMarker> back = ParseMarker(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->usersSize, 474U);
  EXPECT_EQ(back->lastReadSize, std::optional<std::uint64_t>(1200));
  EXPECT_EQ(back->user.bytes(), marker.user.bytes());
  EXPECT_EQ(back->lastRead.bytes(), marker.lastRead.bytes());
  // Without a last-read size the marker stands for an addition to USERS.BBS alone, and reading it
  // back must keep that apart from a size of 0.
  const AdditionMarker usersOnly{474, TestUser("Name"), std::nullopt, {}};
  EXPECT_FALSE(ParseMarker(MarkerBytes(usersOnly))->lastReadSize);
  // One missing byte is enough to refuse the marker, as a stop during its writing can leave it
  // short.
  EXPECT_FALSE(ParseMarker(std::span(bytes).first(bytes.size() - 1))) << "cut off";
  std::vector<std::uint8_t> other = bytes;
  other[0] = 'X';
  EXPECT_FALSE(ParseMarker(other)) << "not a marker";
}

// Spaces around the equals sign are dropped, those inside the password are kept. A value that is
// too long or has a character such as 0xE9 is refused as a whole: the call returns false and the
// password stays unset, not shortened. Each case starts from fresh settings, so none sees the
// value of the one before.
TEST(Settings, NewUserPasswordLine) {
  struct Case {
    const char* line;
    bool means;
    const char* password;
  } cases[] = {
      {"new_user_password = Welcome Home", true, "Welcome Home"},
      {"new_user_password=", true, ""},
      {"new_user_password = 0123456789abcdef", false, ""},  // longer than the field
      {"new_user_password = caf\xE9", false, ""},
  };
  for (const auto& c : cases) {
    Settings s;
    EXPECT_EQ(ApplySettingLine(s, c.line), c.means) << c.line;
    EXPECT_EQ(s.newUserPassword, c.password) << c.line;
  }
}

}  // namespace
}  // namespace orv::test

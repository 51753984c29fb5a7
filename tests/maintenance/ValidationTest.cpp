/*
 * Drives the program with scripted keys to check that a validation preset reaches the right user
 * records, from the viewer and from the found-users list, and that USERS.BBS keeps its bytes where
 * the choice is cancelled or the program is read-only. The tests build a board with
 * FillNewCallers, run it with the presets of WithPresets, and compare the records on disk with
 * board.users, which still holds them as they were before the run. So board.users must stay
 * untouched once the board is written. One test calls the pass over a list directly, and the last
 * one stops that pass with a signal after its first block.
 */
#include "maintenance/Validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "maintenance/MaintenanceBoard.h"
#include "support/StoppedRun.h"

namespace orv::test {
namespace {

constexpr Key kYes{'y', 0x15}, kNo{'n', 0x31};
const Key kAltV = Ext(scan::AltLetter('V'));
const Key kOne{'1', 0x02}, kTwo{'2', 0x03};

bool Shows(const Frame& f, const std::string& text) { return ScreenText(f).find(text) != std::string::npos; }

// Slots 0 and 2 are filled and slot 1 is left empty, so the menu has to number a preset by its
// slot: Staff is shown as 3 although it is the second one listed.
Settings WithPresets() {
  Settings settings;
  settings.validationPresets[0] = ParseValidationPreset("Regular: level 20, +A1, +B3, -D8");
  settings.validationPresets[2] = ParseValidationPreset("Staff: level 100, limits");
  return settings;
}

std::string LogText(const TestBoard& board) {
  const auto log = board.Bytes("ORV.LOG");
  return {log.begin(), log.end()};
}

// The user as the preset Regular leaves it.
UserRecord Regular(UserRecord user) {
  // The user comes in by value, so a caller's board.users entry keeps its old state. Slot 0 must
  // have parsed, since it is dereferenced without a check.
  WithPresets().validationPresets[0]->ApplyTo(user);
  return user;
}

// Sysop Sam, then New Caller 1 .. n - 1 at level 10 with flag D8.
void FillNewCallers(TestBoard& board, int n) {
  // Needs n of at least 3, because record 2 is renamed below without a check.
  std::vector<BoardUser> users{{"Sysop Sam", 32000}};
  for (int i = 1; i < n; ++i) users.push_back({"New Caller " + std::to_string(i)});
  FillBoard(board, users);
  // Bank 3 is flag D and 0x80 its bit 8, so the preset's -D8 has something to clear in each
  // caller.
  for (std::size_t i = 1; i < board.users.size(); ++i) board.users[i].SetFlag(3, 0x80);
  // A name that a search for "new caller" misses: with n = 6 that search lists records 1, 3, 4 and
  // 5, which leaves a gap that a pass over a plain range of records would wrongly fill.
  board.users[2].SetName("Other Caller");
  board.Write();
}

// Compares whole records byte for byte, so a change to a field the preset does not name fails as
// well. A record whose number is not in `validated` must equal its old copy.
void ExpectUsers(const TestBoard& board, const std::vector<int>& validated) {
  for (std::size_t n = 0; n < board.users.size(); ++n) {
    const bool changed = std::ranges::find(validated, static_cast<int>(n)) != validated.end();
    const UserRecord expected = changed ? Regular(board.users[n]) : board.users[n];
    EXPECT_EQ(board.ReadUser(static_cast<int>(n)).bytes(), expected.bytes()) << "record " << n;
  }
}

TEST(Validation, AltVChangesTheShownUserInOneWriteWithItsLogLine) {
  TestBoard board;
  FillNewCallers(board, 4);
  ScriptedConsole console;
  console.Press(Ext(scan::kEnd)).Press(kAltV);
  console.Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, "  Validate  "));
    EXPECT_TRUE(Shows(f, "1 Regular: level 20, +A1, +B3, -D8"));
    EXPECT_TRUE(Shows(f, "3 Staff: level 100, limits"));
    EXPECT_TRUE(Shows(f, "Cancel"));
  });
  console.Press(kOne);  // the preset's number chooses it: two keys
  // The menu is gone and the viewer still stands on the same user; no question came between, as
  // the record on disk had not changed since it was shown.
  console.Then([](const Frame& f) {
    EXPECT_FALSE(Shows(f, "Validate"));
    EXPECT_TRUE(Shows(f, "[ User #    3 of 3 ]"));
  });
  console.Press(kEscKey);
  EXPECT_EQ(RunOn(board, console, WithPresets()).exitCode, 0);
  ExpectUsers(board, {3});
  // Flags are logged as eight places with bit 1 at the left: +A1 marks the first place, +B3 the
  // third, and -D8 empties the last. The closing newline shows that no further change is listed
  // for this user.
  EXPECT_NE(LogText(board).find("  #3 New Caller 3: FlagA \"--------\" -> \"X-------\"; FlagB \"--------\" -> "
                                "\"--X-----\"; FlagD \"-------X\" -> \"--------\"; SecLvl 10 -> 20\n"),
            std::string::npos)
      << LogText(board);
}

TEST(Validation, CancelEscAndNoPresetsWriteNothing) {
  const struct {
    const char* what;
    std::vector<Key> keys;
    bool presets;
  } cases[] = {
      {"Esc in the menu", {kAltV, kEscKey}, true},
      {"Cancel", {kAltV, Key{'c', 0x2E}}, true},
      {"no presets in ORV.INI", {kAltV, kEnterKey}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    FillNewCallers(board, 3);
    const auto before = board.Bytes("USERS.BBS");
    ScriptedConsole console;
    console.Press(Ext(scan::kEnd));
    for (const Key& k : c.keys) {
      // The check has to be queued before Enter, because that key closes the box it looks at. Only
      // the case without presets has Enter among its keys.
      if (!c.presets && k == kEnterKey) {
        console.Then([](const Frame& f) { EXPECT_TRUE(Shows(f, "No presets: validate_1 ... validate_9 in ORV.INI")); });
      }
      console.Press(k);
    }
    console.Press(kEscKey);
    EXPECT_EQ(RunOn(board, console, c.presets ? WithPresets() : Settings{}).exitCode, 0);
    EXPECT_EQ(board.Bytes("USERS.BBS"), before);
  }
}

TEST(Validation, AUserTheBoardChangedMeanwhileIsOverwrittenOnlyOnYes) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    TestBoard board;
    FillNewCallers(board, 3);
    // Differs from the shown user only in the times field, so the final comparison tells whose
    // version is on disk: No must leave the 7 there, and Yes must lose it.
    UserRecord changed = board.users[1];
    changed.SetTimes(7);
    ScriptedConsole console;
    console.Press(Ext(scan::kDown));
    // Runs once the viewer shows record 1, so the program has already read the old record when the
    // file changes underneath it.
    console.Then([&](const Frame&) {
      std::fstream file(board.file("USERS.BBS"), std::ios::in | std::ios::out | std::ios::binary);
      // Record 1 begins one record size into the file, after the sysop's record 0.
      file.seekp(UserRecord::kSize);
      file.write(reinterpret_cast<const char*>(changed.bytes().data()), UserRecord::kSize);
    });
    console.Press(kAltV).Press(kOne);
    console.Then([](const Frame& f) {
      EXPECT_TRUE(Shows(f, "This user was changed by another program since it was shown."));
    });
    console.Press(yes ? kYes : kNo).Press(kEscKey);
    EXPECT_EQ(RunOn(board, console, WithPresets()).exitCode, 0);
    // Yes writes the user as shown with the preset, as the editors do.
    EXPECT_EQ(board.ReadUser(1).bytes(), yes ? Regular(board.users[1]).bytes() : changed.bytes());
  }
}

TEST(Validation, AltVInTheFoundUsersListChangesTheUsersListedAndNoOther) {
  const struct {
    const char* what;
    const char* search;  // a name search
    Key answer;
    const char* question;
    std::vector<int> validated;
    const char* logLine;
  } cases[] = {
      {"one user", "other", kYes, "Regular for 1 user?", {2},
       "Validation Regular (level 20, +A1, +B3, -D8) for 1 of 1 listed users: #2 Other Caller"},
      {"many users", "new caller", kYes, "Regular for 4 users?", {1, 3, 4, 5},
       "Validation Regular (level 20, +A1, +B3, -D8) for 4 of 4 listed users: #1 New Caller 1, #3 New Caller 3, "
       "#4 New Caller 4, #5 New Caller 5"},
      {"No", "new caller", kNo, "Regular for 4 users?", {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    FillNewCallers(board, 6);
    ScriptedConsole console;
    // F5 opens the search, n picks the search by name, and Enter runs it. Alt-V then applies to
    // the list and not to a single user.
    console.Press(Ext(scan::kF5)).Press(Key{'n', 0x31}).Type(c.search).Press(kEnterKey).Press(kAltV).Press(kOne);
    console.Then([&](const Frame& f) { EXPECT_TRUE(Shows(f, c.question)) << ScreenText(f); });
    console.Press(c.answer);
    // The box with the total appears only after a pass has run. After No the list is back at once,
    // so an Enter here would act on the list instead.
    if (!c.validated.empty()) {
      console.Then([&](const Frame& f) {
        EXPECT_TRUE(Shows(f, "Regular set for " + std::to_string(c.validated.size()) + " users"));
      });
      console.Press(kEnterKey);
    }
    console.Then([](const Frame& f) { EXPECT_TRUE(Shows(f, "found users")); });  // back in the list
    console.Press(kEscKey).Press(kEscKey).Press(kEscKey);
    EXPECT_EQ(RunOn(board, console, WithPresets()).exitCode, 0);
    ExpectUsers(board, c.validated);
    // A null logLine stands for a refused pass, which must leave the log empty, not merely without
    // a validation line.
    if (c.logLine) EXPECT_NE(LogText(board).find(c.logLine), std::string::npos) << LogText(board);
    else EXPECT_EQ(LogText(board), "");
  }
}

// After the pass the list shows the users as it left them.
TEST(Validation, TheListShowsTheUsersValidated) {
  TestBoard board;
  FillNewCallers(board, 4);
  ScriptedConsole console;
  console.Press(Ext(scan::kF5)).Press(Key{'q', 0x10}).Type("10").Press(kEnterKey).Type("10");
  console.Press(Ext(scan::kEnd)).Press(kEnterKey);
  // Number, name (25), city (18), level.
  const auto line = [](int record, const std::string& level) {
    // Builds 57 columns for a one-digit record: 7 for the number and its spaces, 25 for the name
    // (12 characters and 13 spaces), 1 between, 14 for the city, 8 spaces and 2 for the level.
    return "    " + std::to_string(record) + "  New Caller " + std::to_string(record) + std::string(13, ' ') +
           " Bergen, Norway" + std::string(8, ' ') + level;
  };
  // The sysop's level keeps him out of the list, so record 1 is on row 3 and record 3 on row 5.
  console.Then([&](const Frame& f) { EXPECT_EQ(TextAt(f, 5, 5, 57), line(3, "10")); });
  // Down puts the bar on record 2, in the middle of the list, yet the preset must reach all three
  // users listed.
  console.Press(Ext(scan::kDown)).Press(kAltV).Press(kOne).Press(kYes).Press(kEnterKey);
  // Row 4 is checked only for its colour: it holds "Other Caller", a name that `line` cannot
  // build.
  console.Then([&](const Frame& f) {
    EXPECT_EQ(TextAt(f, 3, 5, 57), line(1, "20"));
    EXPECT_EQ(TextAt(f, 5, 5, 57), line(3, "20"));
    EXPECT_EQ(f.at(4, 5).attr, 0x0E);  // the bar stays on the user it was on
  });
  console.Press(kEscKey).Press(kEscKey).Press(kEscKey);
  EXPECT_EQ(RunOn(board, console, WithPresets()).exitCode, 0);
  ExpectUsers(board, {1, 2, 3});
}

TEST(Validation, ReadOnlyModeSaysSoAndWritesNothing) {
  for (const bool inTheList : {false, true}) {
    SCOPED_TRACE(inTheList ? "in the found-users list" : "in the viewer");
    TestBoard board;
    FillNewCallers(board, 4);
    const auto before = board.Bytes("USERS.BBS");
    // The presets are present, so the refusal can only come from readOnly and not from an empty
    // preset menu.
    Settings settings = WithPresets();
    settings.readOnly = true;
    ScriptedConsole console;
    if (inTheList) console.Press(Ext(scan::kF5)).Press(Key{'n', 0x31}).Type("new").Press(kEnterKey);
    // The refusal comes straight after Alt-V, before a preset can be chosen.
    console.Press(kAltV);
    console.Then([](const Frame& f) { EXPECT_TRUE(Shows(f, "Orvane runs read-only: nothing is written.")); });
    console.Press(kEnterKey);
    if (inTheList) console.Press(kEscKey).Press(kEscKey);
    console.Press(kEscKey);
    EXPECT_EQ(RunOn(board, console, settings).exitCode, 0);
    EXPECT_EQ(board.Bytes("USERS.BBS"), before);
  }
}

// The pass itself: a list of no user, and a listed user whose record now
// holds another user (the board moved its users meanwhile) or is gone.
TEST(Validation, ThePassOverNoUserAndOverUsersNoLongerAtTheirRecords) {
  const struct {
    const char* what;
    // Each entry pairs a record number with the name the list showed. In the second case record 2
    // now holds "Other Caller" and record 9 lies past the four users, so only record 1 still
    // matches.
    ListedUsers listed;
    std::vector<int> validated;
    int leftAlone;
    const char* logLine;
  } cases[] = {
      {"no user", {}, {}, 0, "Validation Regular (level 20, +A1, +B3, -D8) for 0 of 0 listed users: \n"},
      {"moved and gone", {{1, "New Caller 1"}, {2, "New Caller 2"}, {9, "New Caller 9"}}, {1}, 2,
       "for 1 of 3 listed users: #1 New Caller 1; left alone, no longer at their records: #2 New Caller 2, "
       "#9 New Caller 9\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    FillNewCallers(board, 4);
    ScriptedConsole console;
    Tui ui{console};
    Session s{ui, board.dir(), board.dir()};
    // No viewer runs here, so the test itself opens the data files before it hands the session to
    // the pass.
    s.board.OpenDataFiles();
    BarProgress bar(ui, ProgressBarPlace{12, 26, 27, 0x07});
    const RewriteOutcome done = ApplyPresetToListed(s, bar, *WithPresets().validationPresets[0], c.listed);
    // The two counts together make up the list: 1 rewritten and 2 left alone out of 3.
    EXPECT_EQ(done.rewritten, static_cast<int>(c.validated.size()));
    EXPECT_EQ(static_cast<int>(done.leftAlone.size()), c.leftAlone);
    ExpectUsers(board, c.validated);
    EXPECT_NE(LogText(board).find(c.logLine), std::string::npos) << LogText(board);
  }
}

// The pass writes blocks of 400 records; SIGTERM comes as the first block
// is on the disk.
TEST(Validation, SIGTERMStopsThePassOverTheListAfterABlockWithALogLine) {
#ifndef ORV_FAULT_INJECTION
  // GTEST_SKIP returns from the test, so the code below is compiled in both builds but runs only
  // where the named stopping points exist.
  GTEST_SKIP() << "built without fault injection";
#endif
  TestBoard board;
  FillNewCallers(board, 900);
  // Every user at level 10 but the sysop: a criteria search by level lists 899.
  const std::vector<Key> keys = {Ext(scan::kF5), Key{'q', 0x10}, Key{'1', 0x02}, Key{'0', 0x0B}, kEnterKey,
                                 Key{'1', 0x02}, Key{'0', 0x0B}, Ext(scan::kEnd), kEnterKey, kAltV, kOne, kYes};
  // Exit code 3 marks a program that went on to show another screen after its keys. StoppedBy then
  // fails, since it expects an end by the signal.
  const auto waits = [](ScriptedConsole& console) { console.Then([](const Frame&) { ::_exit(3); }); };
  ASSERT_TRUE(StoppedBy(RunStoppedAt(board, "in-place-block-written", keys, SIGTERM, waits, WithPresets()), SIGTERM));
  std::vector<int> firstBlock;
  // The first block is records 0 to 399, but the sysop in record 0 is not listed. That leaves
  // records 1 to 399, the 399 of 899 in the log line.
  for (int n = 1; n < 400; ++n) firstBlock.push_back(n);
  ExpectUsers(board, firstBlock);
  EXPECT_NE(LogText(board).find("Validation Regular: stopped by SIGTERM after 399 of 899 listed users"),
            std::string::npos)
      << LogText(board);
}

}  // namespace
}  // namespace orv::test

/*
 * Checks the window that Alt-F3 opens on the current user's record, by running the program with
 * scripted keys and reading USERS.BBS and LASTREAD.BBS afterwards. Most scripts step to record 1,
 * move through the fields with Enter, edit, and leave with Esc, which asks about saving when
 * something was changed. Keys and frame checks are queued in order and take effect when the
 * program runs. A script must close the window itself before ExpectExit, whose single Esc leaves
 * the viewer.
 */
#include <gtest/gtest.h>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/WindowScripts.h"

namespace orv::test {
namespace {

const Key kAltF3 = Ext(0x6A);

// Record 1 carries values in every field of the window.
void FillUser(UserRecord& u) {
  u.SetDataPhone("555-1234");
  u.SetHomePhone("22-33");
  u.SetCredit(500);
  // The largest unsigned 16-bit value fills all five places and would appear as -1 if it were
  // handled as signed.
  u.SetPending(65535);
  u.SetTodayK(120);
  u.SetElapsed(-5);
  u.SetScreenLength(24);
}

// Record 1 also gets last-read entries, so damage to LASTREAD.BBS during a save can be seen. The
// list is resized to the number of users before it is indexed, and Write comes last so that the
// files hold all of this.
struct Board : TestBoard {
  Board() {
    FillUser(users[1]);
    lastRead.resize(users.size());
    lastRead[1].SetEntry(1, 10);
    lastRead[1].SetEntry(200, 20);
    Write();
  }
};

// Moves to record 1 and opens the window.
void OpenOnRecordOne(ScriptedConsole& console) { console.Press(Ext(scan::kRight)).Press(kAltF3); }

void ExpectExit(TestBoard& board, ScriptedConsole& console) {
  console.Press(kEscKey);
  RunToExit(board, console);
}

// The frame spans rows 4 to 18 and columns 25 to 56. A label with its bracket takes 15 cells from
// column 27, which puts the first character of each value in column 42, where the colour and the
// cursor are checked.
TEST(SpecialParameters, Layout) {
  Board board;
  ScriptedConsole console;
  OpenOnRecordOne(console);
  console.Then([](const Frame& f) {
    EXPECT_EQ(f.at(4, 25).ch, 0xC9);
    EXPECT_EQ(f.at(4, 56).ch, 0xBB);
    EXPECT_EQ(f.at(18, 25).ch, 0xC8);
    EXPECT_EQ(f.at(18, 56).ch, 0xBC);
    EXPECT_EQ(f.at(4, 25).attr, 0x3B);
    EXPECT_EQ(TextAt(f, 4, 28, 27), "  Special User Parameters  ");
    EXPECT_EQ(f.at(4, 28).attr, 0x3E);
    EXPECT_EQ(TextAt(f, 18, 31, 21), "  Press F1 for help  ");
    const struct {
      int row;
      const char* text;
    } rows[] = {
        {6, "DataPhone   : [555-1234\xB0\xB0\xB0\xB0]"},  // the field being edited
        {7, "HomePhone   : [22-33       ]"},
        {9, "Credit      : [500  ]"},        {10, "Pending     : [65535]"},
        {12, "Today's DL  : [120  ] Kb."},   {14, "Elapsed     : [-5 ]"},
        {16, "Screen Len. : [24]"},
    };
    for (const auto& r : rows) {
      EXPECT_EQ(TextAt(f, r.row, 27, static_cast<int>(std::string(r.text).size())), r.text) << r.row;
      EXPECT_EQ(f.at(r.row, 27).attr, 0x30) << r.row;
      EXPECT_EQ(f.at(r.row, 42).attr, 0x3F) << r.row;
    }
    // These are the rows inside the frame without a field; 30 cells from column 26 cover the whole
    // width between the borders.
    for (const int empty : {5, 8, 11, 13, 15, 17}) EXPECT_EQ(TextAt(f, empty, 26, 30), std::string(30, ' '));
    EXPECT_EQ(TextAt(f, 25, 1, 9), "1      \xB3" "2");
    EXPECT_TRUE(f.cursorVisible);
    EXPECT_EQ(f.cursorRow, 6);
    EXPECT_EQ(f.cursorCol, 42);
  });
  console.Press(kEscKey);
  console.Then([](const Frame& f) {
    EXPECT_EQ(TextAt(f, 6, 26, 30), std::string(30, ' '));  // window closed, no question
    EXPECT_FALSE(f.cursorVisible);
  });
  ExpectExit(board, console);
}

// The seven fields form a ring in both directions: Enter on row 16 goes to row 6, and Up on row 6
// goes to row 16. Home and End change neither the field nor the cursor column.
TEST(SpecialParameters, FieldOrderAndWrapping) {
  const struct {
    std::vector<Key> keys;
    int row;
  } cases[] = {
      {{}, 6},
      {{kEnterKey}, 7},
      {{kEnterKey, kEnterKey}, 9},
      {{Ext(scan::kDown), Ext(scan::kDown), Ext(scan::kDown)}, 10},
      {{kEnterKey, kEnterKey, kEnterKey, kEnterKey}, 12},
      {{kEnterKey, kEnterKey, kEnterKey, kEnterKey, kEnterKey}, 14},
      {{kEnterKey, kEnterKey, kEnterKey, kEnterKey, kEnterKey, kEnterKey}, 16},
      {{kEnterKey, kEnterKey, kEnterKey, kEnterKey, kEnterKey, kEnterKey, kEnterKey}, 6},  // 16 -> 6
      {{Ext(scan::kUp)}, 16},                                                              // 6 -> 16
      {{Ext(scan::kUp), Ext(scan::kUp)}, 14},
      {{kEnterKey, Ext(scan::kUp)}, 6},
      {{kEnterKey, Ext(scan::kHome)}, 7},
      {{kEnterKey, kEnterKey, Ext(scan::kEnd)}, 9},
  };
  for (const auto& c : cases) {
    Board board;
    ScriptedConsole console;
    OpenOnRecordOne(console);
    for (const Key& k : c.keys) console.Press(k);
    console.Then([&](const Frame& f) {
      EXPECT_EQ(f.cursorRow, c.row) << c.keys.size();
      EXPECT_EQ(f.cursorCol, 42);
    });
    // Nothing was edited, so this Esc closes the window without a question and the one in
    // ExpectExit reaches the viewer.
    console.Press(kEscKey);
    ExpectExit(board, console);
  }
}

// Edits six of the seven fields in one visit and compares the saved record byte for byte. The
// neighbouring records and LASTREAD.BBS must come out unchanged.
TEST(SpecialParameters, SavedFieldsAreWrittenAtTheRecordsPlace) {
  Board board;
  const auto usersBefore = board.Bytes("USERS.BBS");
  const auto lastReadBefore = board.Bytes("LASTREAD.BBS");
  ScriptedConsole console;
  OpenOnRecordOne(console);
  console.Press(kCtrlBackspace).Type("12-345").Press(kEnterKey);  // DataPhone
  console.Press(kEnterKey);                                       // HomePhone kept
  console.Press(kCtrlBackspace).Type("70000").Press(kEnterKey);   // Credit, low 16 bits
  console.Press(kCtrlBackspace).Type("x7").Press(kEnterKey);      // Pending, letters refused
  console.Press(kCtrlBackspace).Type("-7").Press(kEnterKey);      // TodayK
  console.Press(kCtrlBackspace).Type("-999").Press(kEnterKey);    // Elapsed takes three characters
  // No Enter follows, so this also shows that Esc takes over the text of the field still being
  // edited.
  console.Press(kCtrlBackspace).Type("50");                       // ScreenLength
  console.Press(kEscKey);
  console.Then([](const Frame& f) {
    EXPECT_NE(test::ScreenText(f).find("Do you want to save the changes?"), std::string::npos);
  });
  console.Press(kEnterKey);
  ExpectExit(board, console);

  // Starting from the record as it was written makes the comparison cover HomePhone and the fields
  // the window does not show.
  UserRecord expected = board.users[1];
  expected.SetDataPhone("12-345");
  // 70000 - 65536 = 4464 is what remains in 16 bits.
  expected.SetCredit(70000 % 65536);
  expected.SetPending(7);
  expected.SetTodayK(-7);
  // "-999" is cut to "-99" by the three places of the field.
  expected.SetElapsed(-99);
  expected.SetScreenLength(50);
  const auto users = board.Bytes("USERS.BBS");
  ASSERT_EQ(users.size(), usersBefore.size());
  // A record is 158 bytes long, so record 1 occupies bytes 158 to 315; the two checks below cover
  // what lies before and after it.
  EXPECT_TRUE(std::equal(expected.bytes().begin(), expected.bytes().end(), users.begin() + 158));
  EXPECT_TRUE(std::equal(users.begin(), users.begin() + 158, usersBefore.begin()));
  EXPECT_TRUE(std::equal(users.begin() + 316, users.end(), usersBefore.begin() + 316));
  EXPECT_EQ(board.Bytes("LASTREAD.BBS"), lastReadBefore);
}

// Shows how typed text becomes a stored number. Characters a field refuses are dropped while
// typing, so "1:2" gives 12. A minus sign is accepted at any place in Today's DL, so "5-5" gets
// through and is stored as 0 because it is no number. A value too large for 16 bits wraps: 99999
// leaves 34463, which is -31073 when signed.
TEST(SpecialParameters, NumberTexts) {
  const struct {
    const char* what;
    int field;  // Enter presses from DataPhone
    std::vector<Key> keys;
    std::function<void(const UserRecord&)> check;
  } cases[] = {
      {"credit 65535", 2, {kCtrlBackspace, Key{'6', 7}, Key{'5', 6}, Key{'5', 6}, Key{'3', 4}, Key{'5', 6}},
       [](const UserRecord& u) { EXPECT_EQ(u.Credit(), 65535); }},
      {"credit refuses the minus sign", 2, {kCtrlBackspace, Key{'-', 0x0C}, Key{'9', 0x0A}},
       [](const UserRecord& u) { EXPECT_EQ(u.Credit(), 9); }},
      {"empty pending", 3, {kCtrlBackspace}, [](const UserRecord& u) { EXPECT_EQ(u.Pending(), 0); }},
      {"today's DL takes the minus sign", 4, {kCtrlBackspace, Key{'-', 0x0C}, Key{'5', 6}},
       [](const UserRecord& u) { EXPECT_EQ(u.TodayK(), -5); }},
      {"today's DL refuses the colon", 4, {kCtrlBackspace, Key{'1', 2}, Key{':', 0x27}, Key{'2', 3}},
       [](const UserRecord& u) { EXPECT_EQ(u.TodayK(), 12); }},
      {"an invalid number is 0", 4, {kCtrlBackspace, Key{'5', 6}, Key{'-', 0x0C}, Key{'5', 6}},
       [](const UserRecord& u) { EXPECT_EQ(u.TodayK(), 0); }},
      {"today's DL above 32767 keeps 16 bits", 4,
       {kCtrlBackspace, Key{'9', 0x0A}, Key{'9', 0x0A}, Key{'9', 0x0A}, Key{'9', 0x0A}, Key{'9', 0x0A}},
       [](const UserRecord& u) { EXPECT_EQ(u.TodayK(), static_cast<std::int16_t>(99999 % 65536)); }},
      {"elapsed -5 edited to -50", 5, {Ext(scan::kCtrlRight), Key{'0', 0x0B}},
       [](const UserRecord& u) { EXPECT_EQ(u.Elapsed(), -50); }},
      {"screen length takes two digits", 6, {kCtrlBackspace, Key{'1', 2}, Key{'2', 3}, Key{'3', 4}},
       [](const UserRecord& u) { EXPECT_EQ(u.ScreenLength(), 12); }},
      {"phone refuses letters", 1, {kCtrlBackspace, Key{'1', 2}, Key{'a', 0x1E}, Key{'-', 0x0C}, Key{'2', 3}},
       [](const UserRecord& u) { EXPECT_EQ(u.HomePhone(), "1-2"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Board board;
    ScriptedConsole console;
    OpenOnRecordOne(console);
    for (int i = 0; i < c.field; ++i) console.Press(kEnterKey);
    for (const Key& k : c.keys) console.Press(k);
    // Each case changes its field, so Esc raises the question and Enter answers Yes. The value is
    // then checked in the file, not on the screen.
    console.Press(kEscKey).Press(kEnterKey);
    ExpectExit(board, console);
    c.check(board.ReadUser(1));
  }
}

// Covers the ways out that must leave both files alone: no edit, an edit undone by hand, and No
// chosen by its letter or with the arrow. Undoing works by typing 1 in front of the number,
// stepping back and deleting it, after which the text equals the stored one and no question comes.
TEST(SpecialParameters, LeavingWithoutSavingWritesNothing) {
  const struct {
    const char* what;
    std::vector<Key> keys;
  } cases[] = {
      {"no change", {kEnterKey, kEnterKey, kEscKey}},
      {"changed back", {Key{'1', 2}, Ext(scan::kLeft), Ext(scan::kDel), kEscKey}},
      {"answered No", {kCtrlBackspace, kEnterKey, kEscKey, Key{'n', 0x31}}},
      {"answered No with the arrow", {kCtrlBackspace, kEscKey, Ext(scan::kRight), kEnterKey}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Board board;
    const auto before = board.Bytes("USERS.BBS");
    // Both files get an old modification time, so even a rewrite with identical bytes would be
    // noticed.
    const auto usersTime = test::MakeOld(board.file("USERS.BBS"));
    const auto lastReadTime = test::MakeOld(board.file("LASTREAD.BBS"));
    ScriptedConsole console;
    OpenOnRecordOne(console);
    for (const Key& k : c.keys) console.Press(k);
    // The record shown again is the stored one.
    console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 3, 18, 12), "Ola Nordmann"); });
    ExpectExit(board, console);
    EXPECT_EQ(board.Bytes("USERS.BBS"), before);
    EXPECT_EQ(std::filesystem::last_write_time(board.file("USERS.BBS")), usersTime);
    EXPECT_EQ(std::filesystem::last_write_time(board.file("LASTREAD.BBS")), lastReadTime);
  }
}

// The setting has to be in place before Write. The script stays on record 0, as it does not press
// Right first, and saving there must not create LASTREAD.BBS.
TEST(SpecialParameters, WithoutExtendedLastReadOnlyTheUserIsWritten) {
  TestBoard board;
  board.bbs.SetExtendedLastRead(false);
  board.Write();
  ScriptedConsole console;
  console.Press(kAltF3).Press(kCtrlBackspace).Type("1-2").Press(kEscKey).Press(kEnterKey);
  ExpectExit(board, console);
  EXPECT_EQ(board.ReadUser(0).DataPhone(), "1-2");
  EXPECT_FALSE(std::filesystem::exists(board.file("LASTREAD.BBS")));
}

// The field has two places, but 1000 is drawn in full and its third digit covers the closing
// bracket. Once 25 is entered, the bracket must be back in its column and the leftover digit gone.
TEST(SpecialParameters, AValueLongerThanItsFieldIsShownWhole) {
  Board board;
  board.users[1].SetScreenLength(1000);
  // The constructor has already written the board, so the changed length needs a second Write to
  // reach the file.
  board.Write();
  ScriptedConsole console;
  OpenOnRecordOne(console);
  console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 16, 27, 20), "Screen Len. : [1000 "); });
  // Six Enters lead from DataPhone to the screen length, the last field.
  for (int i = 0; i < 6; ++i) console.Press(kEnterKey);
  console.Press(kCtrlBackspace).Type("25").Press(kEnterKey);
  console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 16, 27, 20), "Screen Len. : [25]  "); });
  console.Press(kEscKey).Press(kEnterKey);
  ExpectExit(board, console);
  EXPECT_EQ(board.ReadUser(1).ScreenLength(), 25);
}

TEST(SpecialParameters, HelpKeepsTheEdit) {
  Board board;
  ScriptedConsole console;
  OpenOnRecordOne(console);
  console.Press(kEnterKey).Press(kCtrlBackspace).Type("9").Press(Ext(scan::kF1));
  ContinueAfterHelp(console, [](ScriptedConsole& c) {
    c.Then([](const Frame& f) {
      EXPECT_EQ(TextAt(f, 7, 27, 16), "HomePhone   : [9");
      EXPECT_EQ(f.cursorRow, 7);
      EXPECT_TRUE(f.cursorVisible);
    });
    c.Press(kEscKey).Press(kEnterKey).Press(kEscKey);
  });
  EXPECT_EQ(RunOn(board, console).exitCode, 0);
  // A clean exit code alone would not show that the checks queued after the help were reached.
  EXPECT_TRUE(console.scriptDone());
  EXPECT_EQ(board.ReadUser(1).HomePhone(), "9");
}

}  // namespace
}  // namespace orv::test

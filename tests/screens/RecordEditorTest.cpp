/*
 * Checks the editor of a user record: its screen, how the keys move between the 13 fields, and
 * what reaches USERS.BBS. Some tests queue a script on a session and call EditRecord directly;
 * EditRun instead plays the keys to the whole program and keeps a copy of the file from before. An
 * editor left with unchanged values closes on Esc alone, while changed ones bring up a question
 * that the script has to answer.
 */
#include "screens/RecordEditor.h"

#include <gtest/gtest.h>

#include "platform/ProgramEnd.h"
#include "screens/ScreenSession.h"
#include "support/FileSizeLimit.h"
#include "support/RunProgram.h"

namespace orv::test {
namespace {

// Screen rows of the fields in the order Enter visits them; the name is on row 3, Downloaded on
// row 21.
constexpr int kFieldRows[] = {3, 4, 5, 7, 9, 10, 12, 13, 15, 17, 18, 20, 21};

TEST(RecordEditor, DrawsItsTitleAndTheValuesToEdit) {
  TestBoard board;
  board.users[1].SetSecLvl(42);
  board.users[1].SetDownK(7);
  ScreenSession t(board, 1);
  t.console.Then([&](const Frame& f) {
    // Records count from 0, so the second user is record 1.
    EXPECT_EQ(TextAt(f, 1, 3, 27), "[ Editing User record # 1 ]");
    EXPECT_EQ(f.at(1, 3).attr, 0x1B);  // ColCounter
    // The active field is 35 columns wide and shows its free cells as \xB0: 12 characters and 23
    // fillers, then the bracket.
    EXPECT_EQ(TextAt(f, 3, 18, 36), "Ola Nordmann" + std::string(23, '\xB0') + "]");
    EXPECT_EQ(f.at(3, 18).attr, 0x1E);  // ColValue
    EXPECT_EQ(TextAt(f, 5, 18, 16), std::string(6, '\x09') + std::string(9, ' ') + "]");
    EXPECT_EQ(TextAt(f, 7, 18, 6), "42   ]");
    EXPECT_EQ(TextAt(f, 21, 18, 6), "7    ]");
    EXPECT_EQ(TextAt(f, 9, 18, 5), "12:34");
    EXPECT_EQ(TextAt(f, 25, 1, 8), "1      \xB3");
    EXPECT_TRUE(f.cursorVisible);
    EXPECT_EQ(f.cursorShape, CursorShape::Block);
    EXPECT_EQ(f.cursorRow, 3);
    EXPECT_EQ(f.cursorCol, 18);
  });
  t.console.Press(kEscKey);
  EditRecord(t.session, 1, t.session.viewer.user);
  EXPECT_EQ(TextAt(t.screen(), 1, 1, 40), "\xC9\xCD" + std::string(38, '\xCD'));
  EXPECT_EQ(t.screen().at(1, 3).attr, 0x1E);
  EXPECT_FALSE(t.screen().cursorVisible);
  EXPECT_TRUE(t.console.scriptDone());
}

TEST(RecordEditor, FieldsInOrderAndWrapping) {
  TestBoard board;
  ScreenSession t(board);
  // The row is captured by value because the check runs inside EditRecord, long after this helper
  // has returned.
  const auto at = [&](int row) {
    t.console.Then([row](const Frame& f) {
      EXPECT_EQ(f.cursorRow, row);
      EXPECT_EQ(f.cursorCol, 18);
    });
  };
  // Thirteen fields, one Enter each; the last wraps round to the name.
  for (const int row : kFieldRows) {
    at(row);
    t.console.Press(kEnterKey);
  }
  at(3);  // Enter on Downloaded goes to the name
  t.console.Press(Ext(scan::kUp));
  at(21);  // cursor up on the name goes to Downloaded
  t.console.Press(Ext(scan::kUp));
  at(20);
  t.console.Press(Ext(scan::kDown));
  at(21);
  t.console.Press(Ext(scan::kDown));
  at(3);
  t.console.Press(kEnterKey).Press(Ext(scan::kF1)).Press(kEscKey);  // Esc closes the missing help file's error
  at(4);  // help keeps the field; keys typed ahead of it are flushed
  t.console.Press(Ext(scan::kUp));
  at(3);
  t.console.Press(Ext(scan::kHome)).Type("x");
  t.console.Then([](const Frame& f) { EXPECT_EQ(f.cursorCol, 19); });
  // The x moved the cursor to column 19; End brings it back to 18, which tells a fresh start from
  // a jump behind the text.
  t.console.Press(Ext(scan::kEnd));
  at(3);  // Home and End start the same field afresh
  t.console.Press(kEscKey).Press(Key{'n', 0x31});
  EditRecord(t.session, 0, t.session.viewer.user);
  EXPECT_TRUE(t.console.scriptDone());
}

TEST(RecordEditor, PasswordReadableOnlyWhileItsFieldIsEdited) {
  TestBoard board;
  ScreenSession t(board);
  t.console.Press(kEnterKey).Press(kEnterKey);
  t.console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 5, 18, 15), "secret" + std::string(9, '\xB0')); });
  t.console.Press(kEnterKey);
  t.console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 5, 18, 15), std::string(6, '\x09') + std::string(9, ' ')); });
  t.console.Press(kEscKey);
  EditRecord(t.session, 0, t.session.viewer.user);
}

TEST(RecordEditor, FailedWritesAreFatal) {
  for (const bool lastRead : {false, true}) {
    SCOPED_TRACE(lastRead ? "LASTREAD.BBS" : "USERS.BBS");
    TestBoard board;
    // The board must be on disk before the size limit applies, or its own files could not be
    // written in full.
    board.Write();
    // Writes fail at once, or beyond record 0 of USERS.BBS (inside record 0 of LASTREAD.BBS).
    const int ended = RunWithFileSizeLimit(lastRead ? UserRecord::kSize + 1 : 0, [&] {
      ScriptedConsole console;
      Tui ui{console};
      Session session{ui, board.dir(), board.dir()};
      StartUp(session);
      struct {
        ScriptedConsole& console;
        Session& session;
      } t{console, session};
      t.console.Type("x").Press(kEscKey).Press(kEnterKey);
      bool boxShown = false;
      t.console.Then([&](const Frame& f) {
        boxShown = RowText(f, lastRead ? 9 : 7).find(lastRead ? "ERROR #8" : "ERROR #3") != std::string::npos;
      });
      t.console.Press(kEnterKey);
      try {
        EditRecord(t.session, 0, t.session.viewer.user);
      } catch (const ProgramEnd& end) {
        // 1 means that the expected error box did not show and 2 that the editor returned; neither
        // can be mistaken for the expected 3 or 8.
        return boxShown ? end.code() : 1;
      }
      return 2;  // the editor returned
    });
    EXPECT_EQ(ended, lastRead ? 8 : 3);
  }
}

// The whole program: F2 on the second user, the keys, Esc, the answer, Esc.
struct EditRun {
  TestBoard board;
  int exitCode = -1;
  std::vector<std::uint8_t> usersBefore;

  void Run(const std::function<void(ScriptedConsole&)>& keys) {
    board.Write();
    usersBefore = board.Bytes("USERS.BBS");
    ScriptedConsole console;
    console.Press(Ext(scan::kDown)).Press(Ext(scan::kF2));
    // The caller's keys must close the editor, with an answer if anything changed; the Esc behind
    // them is for the main screen.
    keys(console);
    console.Press(kEscKey);
    exitCode = RunOn(board, console).exitCode;
    EXPECT_TRUE(console.scriptDone());
  }
};

TEST(RecordEditor, SavedFieldsInTheFile) {
  EditRun run;
  run.board.users[1].bytes()[150] = 0xAB;  // Extra
  run.board.users[1].SetCredit(777);
  run.Run([](ScriptedConsole& c) {
    c.Press(kCtrlBackspace).Type("JOHN o'brien-SMITH").Press(kEnterKey);
    c.Press(kCtrlBackspace).Type("Oslo").Press(kEnterKey);
    c.Press(kCtrlBackspace).Type("my pass x").Press(kEnterKey);
    // Only 16 bits are kept: 70000 - 65536 = 4464.
    c.Press(kCtrlBackspace).Type("70000").Press(kEnterKey);
    // The third character becomes the colon, so 12345 is stored as 12:45.
    c.Type(".").Press(kCtrlBackspace).Type("12345").Press(kEnterKey);
    // The slashes are not stored; what remains is 05-19-90.
    c.Press(kCtrlBackspace).Type("05/-19/-90").Press(kEnterKey);
    c.Press(kCtrlBackspace).Type("65535").Press(kEnterKey);
    // Blanks inside the password stay blanks.
    c.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 5, 18, 15), "\x09\x09 \x09\x09\x09\x09 \x09      "); });
    c.Press(kEscKey).Press(kEnterKey);
  });
  EXPECT_EQ(run.exitCode, 0);
  const UserRecord u = run.board.ReadUser(1);
  EXPECT_EQ(u.Name(), "John O'brien-Smith");
  EXPECT_EQ(u.City(), "Oslo");
  EXPECT_EQ(u.Password(), "My Pass X");
  EXPECT_EQ(u.SecLvl(), 4464);
  EXPECT_EQ(u.LastTime(), "12:45");
  EXPECT_EQ(u.LastDate(), "05-19-90");
  EXPECT_EQ(u.TimesPosted(), 65535);
  // Every other byte as it was, the bytes behind the shorter city included.
  auto expected = run.board.users[1];
  expected.SetName("John O'brien-Smith");
  expected.SetCity("Oslo");
  expected.SetPassword("My Pass X");
  expected.SetSecLvl(4464);
  expected.SetLastDate("05-19-90");
  expected.SetLastTime("12:45");
  expected.SetTimesPosted(65535);
  EXPECT_EQ(u.bytes(), expected.bytes());
  const auto users = run.board.Bytes("USERS.BBS");
  // A user record is 158 bytes, so record 1 fills bytes 158 to 315; everything before and after
  // must be untouched.
  EXPECT_TRUE(std::equal(users.begin(), users.begin() + 158, run.usersBefore.begin()));
  EXPECT_TRUE(std::equal(users.begin() + 316, users.end(), run.usersBefore.begin() + 316));
}

// A save changes only the fields typed into: the password and the name are
// re-cased only when they were edited.
TEST(RecordEditor, OnlyTheEditedFieldChanges) {
  EditRun run;
  // This name, password and date all differ from what the editor would store for the same text
  // typed in, so a needless conversion would show.
  run.board.users[1].SetName("ola mcNordmann");
  run.board.users[1].SetPassword("fjord325");
  run.board.users[1].SetLastDate("1-2-80");
  const UserRecord before = run.board.users[1];
  run.Run([](ScriptedConsole& c) {
    c.Press(kEnterKey).Press(kCtrlBackspace).Type("Bergen").Press(kEnterKey);
    c.Press(kEscKey).Press(kEnterKey);
  });
  EXPECT_EQ(run.exitCode, 0);
  UserRecord expected = before;
  expected.SetCity("Bergen");
  EXPECT_EQ(run.board.ReadUser(1).bytes(), expected.bytes());
}

TEST(RecordEditor, NothingWrittenWithoutASave) {
  // The third case moves from the selected answer to the other one, so Enter declines the save.
  const std::function<void(ScriptedConsole&)> cases[] = {
      [](ScriptedConsole& c) { c.Press(kEscKey); },  // unchanged: no question
      [](ScriptedConsole& c) { c.Type("x").Press(kEscKey).Press(Key{'n', 0x31}); },
      [](ScriptedConsole& c) { c.Type("x").Press(kEscKey).Press(Ext(scan::kRight)).Press(kEnterKey); },
      [](ScriptedConsole& c) { c.Type("x").Press(test::kBackspaceKey).Press(kEscKey); },  // changed back
  };
  for (const auto& keys : cases) {
    EditRun run;
    run.Run(keys);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.board.Bytes("USERS.BBS"), run.usersBefore);
  }
}

}  // namespace
}  // namespace orv::test

/*
 * Checks the form that edits a user's four banks of eight flags, from the drawn window down to the
 * bytes on disk. The first tests call EditFlags on a ScreenSession: Press and Then only queue keys
 * and frame checks, which the editor works through once it is called, so the script has to be
 * complete before the call. The later tests go through FlagsRun, which plays the keys to the whole
 * program and then reads the files back.
 */
#include "screens/FlagsEditor.h"

#include <gtest/gtest.h>

#include "screens/ScreenSession.h"
#include "support/RunProgram.h"

namespace orv::test {
namespace {

// Tab and Shift-Tab share the scan code 0x0F, so only the character, 9 or 0, tells them apart.
constexpr Key kNo{'n', 0x31}, kTab{9, 0x0F}, kShiftTab{0, 0x0F};

// The dots that fill a description line up to its text, 32 columns in all.
std::string Dots(std::size_t n) { return std::string(n, '\xFA'); }

TEST(FlagsEditor, Layout) {
  TestBoard board;
  board.config.SetFlagDescription(0, 1, "Sysop area");
  board.config.SetFlagDescription(1, 8, "Beta testers");
  // Bit 0 is the leftmost character of a bank's field: 0x81 has bits 0 and 7 and shows as
  // X------X, 0x0F shows as XXXX----.
  board.users[0].SetFlag(0, 0x81);
  board.users[0].SetFlag(3, 0x0F);
  ScreenSession t(board);
  t.console.Then([](const Frame& f) {
    EXPECT_EQ(f.at(1, 20).ch, 0xD6);
    EXPECT_EQ(f.at(1, 58).ch, 0xB7);
    EXPECT_EQ(f.at(24, 20).ch, 0xD3);
    EXPECT_EQ(f.at(24, 58).ch, 0xBD);
    EXPECT_EQ(f.at(12, 20).ch, 0xBA);
    EXPECT_EQ(f.at(1, 21).ch, 0xC4);
    EXPECT_EQ(f.at(1, 20).attr, 0x3F);                      // ColInfoText
    EXPECT_EQ(f.at(2, 59), Cell({' ', 0x17}));  // no shadow
    EXPECT_EQ(TextAt(f, 1, 28, 22), "\xB4 Change users flags \xC3");
    EXPECT_EQ(f.at(1, 28).attr, 0x3E);                      // ColWindowTitle
    EXPECT_EQ(TextAt(f, 3, 29, 21), "Edit the users flags:");
    // Banks A to D stand on rows 6, 8, 10 and 12; the label takes columns 30 to 40, so each field
    // starts at column 41.
    for (int bank = 0; bank < 4; ++bank) {
      EXPECT_EQ(TextAt(f, 6 + 2 * bank, 30, 11), std::string("Flag ") + static_cast<char>('A' + bank) + "  =  ");
    }
    EXPECT_EQ(TextAt(f, 6, 41, 8), "X------X");
    EXPECT_EQ(f.at(6, 41).attr, 0x4F);  // the active field in ColFieldActive
    EXPECT_EQ(TextAt(f, 7, 41, 8), "12345678");
    EXPECT_EQ(f.at(7, 41).attr, 0x70);  // ColDialogText
    EXPECT_EQ(TextAt(f, 12, 41, 8), "XXXX----");
    EXPECT_EQ(f.at(12, 41).attr, 0x30);  // ColList
    // 22 dots and the 10 characters of the text make the 32 columns behind "A1 "; a flag without a
    // description, like A8 below, gets 32 dots.
    EXPECT_EQ(TextAt(f, 15, 22, 35), "A1 " + Dots(22) + "Sysop area");
    EXPECT_EQ(f.at(15, 22).attr, 0x3A);  // ColFlagText
    EXPECT_EQ(TextAt(f, 22, 22, 35), "A8 " + Dots(32));
    EXPECT_EQ(TextAt(f, 25, 1, 8), "1      \xB3");
    EXPECT_EQ(f.cursorRow, 6);
    EXPECT_EQ(f.cursorCol, 41);
    EXPECT_TRUE(f.cursorVisible);
  });
  t.console.Press(Ext(scan::kDown));
  t.console.Then([](const Frame& f) {
    EXPECT_EQ(TextAt(f, 7, 41, 8), std::string(8, ' '));
    EXPECT_EQ(f.at(6, 41).attr, 0x30);
    EXPECT_EQ(TextAt(f, 9, 41, 8), "12345678");
    EXPECT_EQ(f.at(8, 41).attr, 0x4F);
    EXPECT_EQ(TextAt(f, 22, 22, 35), "B8 " + Dots(20) + "Beta testers");
  });
  t.console.Press(kEscKey).Press(kNo);
  // Taken before the call, while nothing queued has run yet; on leaving, the window must give back
  // what it covered.
  const Frame before = t.screen();
  EditFlags(t.session);
  EXPECT_TRUE(test::SameAboveKeyBar(t.screen(), before));
  EXPECT_FALSE(t.screen().cursorVisible);
  EXPECT_TRUE(t.console.scriptDone());
}

TEST(FlagsEditor, NavigationKeysAndWrapping) {
  struct Case {
    Key key;
    int row;  // of the field the key leads to from field A
  } cases[] = {
      {kEnterKey, 8}, {kTab, 8}, {Ext(scan::kDown), 8}, {Ext(scan::kCtrlRight), 8},
      {kShiftTab, 12}, {Ext(scan::kUp), 12}, {Ext(scan::kCtrlLeft), 12},
  };
  // A fresh board and session for each key, so every case starts in field A: forward keys lead to
  // B on row 8, backward keys wrap round to D on row 12.
  for (const auto& c : cases) {
    TestBoard board;
    board.config.SetFlagDescription(0, 1, "first");
    ScreenSession t(board);
    t.console.Press(c.key);
    t.console.Then([&](const Frame& f) { EXPECT_EQ(f.cursorRow, c.row) << int(c.key.scan); });
    t.console.Press(kEscKey).Press(kNo);
    EditFlags(t.session);
  }
  TestBoard board;
  board.config.SetFlagDescription(0, 1, "first");
  ScreenSession t(board);
  for (int i = 0; i < 3; ++i) t.console.Press(Ext(scan::kDown));
  t.console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 15, 22, 2), "D1"); });
  t.console.Press(Ext(scan::kF1)).Press(kEscKey);  // the board has no help file: Esc closes the error
  t.console.Then([](const Frame& f) { EXPECT_EQ(f.cursorRow, 12); });  // help keeps the field
  t.console.Press(Ext(scan::kDown));  // from D back to A, with bank A's lines
  t.console.Then([](const Frame& f) {
    EXPECT_EQ(f.cursorRow, 6);
    EXPECT_EQ(TextAt(f, 15, 22, 35), "A1 " + Dots(27) + "first");
  });
  t.console.Press(kEscKey).Press(kNo);
  EditFlags(t.session);
}

// The whole program: F4 on the second user, the keys, the answer, Esc.
struct FlagsRun {
  TestBoard board;
  int exitCode = -1;
  std::vector<std::uint8_t> usersBefore, lastReadBefore;
  std::vector<Signal> sounds;

  // The keys passed in must leave the editor themselves, answer included, because the Esc added at
  // the end is meant for the main screen. The byte copies are taken between Write and RunOn, so
  // they show the files before the program touched them.
  void Run(const std::function<void(ScriptedConsole&)>& keys) {
    board.Write();
    usersBefore = board.Bytes("USERS.BBS");
    lastReadBefore = board.Bytes("LASTREAD.BBS");
    ScriptedConsole console;
    console.Press(Ext(scan::kDown)).Press(Ext(scan::kF4));
    keys(console);
    console.Press(kEscKey);
    exitCode = RunOn(board, console).exitCode;
    sounds = console.sounds();
    EXPECT_TRUE(console.scriptDone());
  }
  std::uint8_t FlagOnFile(int bank) const { return board.ReadUser(1).Flag(bank); }
};

TEST(FlagsEditor, TypedFlagsStored) {
  struct Case {
    std::uint8_t before;
    std::function<void(ScriptedConsole&)> keys;
    // In the insert case 0x01 shows as X-------: the full field refuses the X in insert mode, the
    // second Ins returns to overwriting, and the dash then replaces the first character, which
    // leaves 0x00.
    std::uint8_t after;
  } cases[] = {
      {0x81, [](ScriptedConsole& c) { c.Press(Ext(scan::kRight)).Type("x"); }, 0x83},  // overwrite from the start
      {0x05, [](ScriptedConsole& c) { c.Type("--X-----"); }, 0x04},
      {0x00, [](ScriptedConsole& c) { c.Type("xxxxxxxx"); }, 0xFF},
      // The cursor stays on the field's last character.
      {0x00, [](ScriptedConsole& c) { c.Type("xxxxxxxx-"); }, 0x7F},
      {0x00, [](ScriptedConsole& c) {
         // Nine steps right in a field of eight stop at the last character, so x sets bit 7, 0x80.
         for (int i = 0; i < 9; ++i) c.Press(Ext(scan::kRight));
         c.Type("x");
       }, 0x80},
      // Help keeps the position (the board has no help file: Esc closes the error).
      {0x00, [](ScriptedConsole& c) {
         c.Press(Ext(scan::kRight)).Press(Ext(scan::kRight)).Press(Ext(scan::kF1)).Press(kEscKey);
         c.Then([](const Frame&) {}).Type("x");
       }, 0x04},
      // Refused keys change nothing: Backspace, Del, Home, End, other letters, Ctrl-Enter.
      {0xF0, [](ScriptedConsole& c) {
         // The step right comes first so that Backspace would have a character to its left to
         // delete.
         c.Press(Ext(scan::kRight)).Press(test::kBackspaceKey).Press(Ext(scan::kDel)).Press(Ext(scan::kHome));
         c.Press(Ext(scan::kEnd)).Type("a1 ").Press(Key{10, 0x1C}).Press(test::kCtrlBackspace);
       }, 0xF0},
      // Insert switches to insert mode, where a full field takes nothing more.
      {0x01, [](ScriptedConsole& c) { c.Press(Ext(scan::kIns)).Type("X").Press(Ext(scan::kIns)).Type("-"); }, 0x00},
  };
  for (const auto& c : cases) {
    FlagsRun run;
    run.board.users[1].SetFlag(0, c.before);
    // Bank C is not visited by the keys; its value shows that a save leaves the other banks alone.
    run.board.users[1].SetFlag(2, 0x5A);
    run.Run([&](ScriptedConsole& con) {
      c.keys(con);
      // Enter takes the answer already selected, which saves.
      con.Press(kEscKey).Press(kEnterKey);
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.FlagOnFile(0), c.after) << int(c.before);
    EXPECT_EQ(run.FlagOnFile(2), 0x5A);
  }
}

TEST(FlagsEditor, RefusedKeysBeep) {
  FlagsRun run;
  run.Run([](ScriptedConsole& c) { c.Press(Ext(scan::kHome)).Press(kEscKey).Press(kNo); });
  EXPECT_EQ(std::count(run.sounds.begin(), run.sounds.end(), Signal::Beep), 1);
  EXPECT_EQ(std::count(run.sounds.begin(), run.sounds.end(), Signal::Buzz), 0);
}

TEST(FlagsEditor, EscAlwaysAsks) {
  for (const bool yes : {false, true}) {
    FlagsRun run;
    run.board.users[1].SetFlag(1, 0x42);
    // No flag is touched, so the files must match byte for byte even when the answer is to save.
    run.Run([&](ScriptedConsole& c) { c.Press(kEscKey).Press(yes ? kEnterKey : kNo); });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.board.Bytes("USERS.BBS"), run.usersBefore);
    EXPECT_EQ(run.board.Bytes("LASTREAD.BBS"), run.lastReadBefore);
  }
}

}  // namespace
}  // namespace orv::test

/*
 * Checks the record viewer through whole sessions: moving about, ignoring keys and pasted text
 * that mean nothing there, the screen left behind at the end, and the F12 layer. Keys and frame
 * checks are queued in order and played by RunOn, so a check sees the screen as the keys before it
 * left it. Variables captured by a check get their values during that run and are compared after
 * it. What was saved is read back from the board's files.
 */
#include <gtest/gtest.h>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

TEST(Viewer, MovingThroughTheFile) {
  // Cases start on record 0 of 15, so the last is 14. Single steps wrap round at the ends, while
  // steps of 10 stop there: End gives 14, PgUp 4, PgDn 14, and another PgDn stays on 14. Ctrl-[
  // has the same character 27 as Esc and differs from it by its scan code alone.
  struct Case {
    const char* what;
    std::vector<Key> keys;
    int expected;
  } cases[] = {
      {"up on 0 wraps to the last", {Ext(scan::kUp)}, 14},
      {"left on 0 wraps to the last", {Ext(scan::kLeft)}, 14},
      {"down on the last wraps to 0", {Ext(scan::kEnd), Ext(scan::kDown)}, 0},
      {"right moves on", {Ext(scan::kRight), Ext(scan::kRight)}, 2},
      {"PgDn 5 before the end goes to the end", {Ext(scan::kEnd), Ext(scan::kPgUp), Ext(scan::kPgDn), Ext(scan::kPgDn)}, 14},
      {"PgDn moves 10", {Ext(scan::kPgDn)}, 10},
      {"PgUp on 7 goes to 0", {Ext(scan::kPgDn), Ext(scan::kUp), Ext(scan::kUp), Ext(scan::kUp), Ext(scan::kPgUp)}, 0},
      {"Home", {Ext(scan::kEnd), Ext(scan::kHome)}, 0},
      {"Ctrl-[ does not end the program", {Key{27, 0x1A}, Ext(scan::kDown)}, 1},
      {"unknown keys do nothing", {Ext(0x5E), Key{'q', 0x10}}, 0},
  };
  for (const auto& c : cases) {
    TestBoard board;
    board.users.resize(15, test::TestUser("Someone"));
    board.Write();
    const auto before = board.Bytes("USERS.BBS");
    ScriptedConsole console;
    for (const Key& k : c.keys) console.Press(k);
    int shown = -1;
    console.Then([&](const Frame& f) { shown = ShownRecord(f); });
    console.Press(kEscKey);
    EXPECT_EQ(RunOn(board, console).exitCode, 0) << c.what;
    EXPECT_EQ(shown, c.expected) << c.what;
    EXPECT_EQ(board.Bytes("USERS.BBS"), before) << "viewing writes nothing: " << c.what;
  }
}

// Pasted text acts as no key in the viewer and is typed into a text field.
TEST(Viewer, PastedTextIsTypedOnlyIntoAField) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  // The text holds a digit, which as a key would open the record number field, and the Esc
  // character, which must not end the session. Down then still moves from 0 to 1.
  console.Paste("1L\x1b").Press(Ext(scan::kDown));
  int shown = -1;
  console.Then([&](const Frame& f) { shown = ShownRecord(f); });
  // Ctrl-Backspace clears the old name first, so the stored name is the pasted text and nothing
  // more.
  console.Press(Ext(scan::kF2)).Press(kCtrlBackspace).Paste("Anne Berit").Press(kEscKey).Press(kEnterKey);
  console.Press(kEscKey);
  EXPECT_EQ(RunOn(board, console).exitCode, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(board.ReadUser(1).Name(), "Anne Berit");
}

TEST(Viewer, SingleRecordStaysOnZero) {
  TestBoard board;
  // The first record is also the last here, so wrapping and stopping both have to end on 0.
  board.users.resize(1);
  board.Write();
  ScriptedConsole console;
  console.Press(Ext(scan::kDown)).Press(Ext(scan::kPgDn)).Press(Ext(scan::kUp));
  int shown = -1;
  console.Then([&](const Frame& f) { shown = ShownRecord(f); }).Press(kEscKey);
  RunOn(board, console);
  EXPECT_EQ(shown, 0);
}

TEST(Viewer, ExitScreenStaysAfterTheEnd) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  console.SetNow({2026, 12, 20, 0, 23, 59, 50, 0});
  // The clock jumps over midnight during the session: 10 seconds up to midnight and 1:01:01 after
  // it make the 1 hour, 1 minute and 11 seconds of the text.
  console.Then([&](const Frame&) { console.SetNow({2026, 12, 21, 1, 1, 1, 1, 0}); });
  console.Press(kEscKey);
  EXPECT_EQ(RunOn(board, console).exitCode, 0);
  // The kept frame is worth checking just when the console has been left, so the test stops here
  // otherwise.
  ASSERT_TRUE(console.left());
  const Frame& f = console.keptFrame();
  const std::string text = "You have been drooling on your users for 1 hour, 1 minute & 11 seconds";
  // The text is 70 characters long, which leaves 5 spaces on either side of an 80-column row.
  EXPECT_EQ(RowText(f, 1), std::string(5, ' ') + text + std::string(5, ' '));
  // Both end columns are checked because the coloured band has to cover the whole row, not the
  // text alone.
  EXPECT_EQ(f.at(1, 1).attr, 0x1E);
  EXPECT_EQ(f.at(1, 80).attr, 0x1E);
  EXPECT_EQ(RowText(f, 4).substr(0, 50), std::string(30, ' ') + "Thanks for using the");
  EXPECT_EQ(RowText(f, 6).substr(0, 46), std::string(34, ' ') + "Orvane 1.30 ");
  EXPECT_EQ(RowText(f, 5), std::string(80, ' '));
  EXPECT_EQ(f.at(4, 31).attr, 0x07);
  // The cursor waits below the text, so that what is printed next does not overwrite it.
  EXPECT_EQ(f.cursorRow, 8);
  EXPECT_TRUE(f.cursorVisible);
  EXPECT_EQ(f.border, 0);
}

TEST(Viewer, MonochromeExitBand) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  console.SetMonochrome(true);
  console.Press(kEscKey);
  RunOn(board, console);
  // 0x70 is reverse video, which a monochrome display can show in place of the colours.
  EXPECT_EQ(console.keptFrame().at(1, 40).attr, 0x70);
}

// F12 makes the next key an Alt key, for desktops that keep Alt-F1 and the
// like for themselves; the key bar shows the Alt layer meanwhile.
TEST(Viewer, F12MakesTheNextKeyAnAltKey) {
  TestBoard board;
  // Starting from 0 means that the final attribute byte can come from the one Alt-S alone.
  board.users[0].SetAttrib(0);
  board.Write();
  ScriptedConsole console;
  // The first label on the key bar tells the layers apart: Call while F12 is in force, Help again
  // after a single key.
  console.Press(Ext(0x86)).Then([](const Frame& f) { EXPECT_EQ(RowText(f, 25).substr(0, 7), "1 Call "); });
  console.Press(Key{'s', 0x1F});  // Alt-S: Screen Clear
  console.Then([](const Frame& f) { EXPECT_EQ(RowText(f, 25).substr(0, 7), "1 Help "); });
  console.Press(Ext(0x86)).Press(kEscKey);  // Esc leaves the layer, not the program
  console.Press(Ext(0x86)).Press(Ext(scan::kF8));  // Alt-F8: reset today's limits
  console.Then([](const Frame& f) { EXPECT_NE(RowText(f, 10).find("Today's limits has been reset"), std::string::npos); });
  console.Press(kEnterKey).Press(kEscKey);
  EXPECT_EQ(RunOn(board, console).exitCode, 0);
  EXPECT_TRUE(console.scriptDone());
  EXPECT_EQ(board.ReadUser(0).Attrib(), attrib::kScreenClear);
}

}  // namespace
}  // namespace orv::test

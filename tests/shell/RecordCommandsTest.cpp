/*
 * Plays whole sessions with scripted keys and checks the commands that act on one user record:
 * going to it by number, toggling its attribute bits, resetting its daily counters, upgrading it
 * and stepping its security level. A test writes a board to disk, queues keys and frame checks on
 * a ScriptedConsole, runs the session and then looks at the screen or reads the files back. The
 * fixture's board and console serve one session, so the tests with a table make a new pair for
 * each case. Keys have to be queued before Run, which adds the closing Esc and starts the session.
 */
#include <gtest/gtest.h>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

Key Digit(char d) { return Key{static_cast<std::uint8_t>(d), ScanCodeOfChar(static_cast<std::uint8_t>(d))}; }

class RecordCommandsTest : public ::testing::Test {
 protected:
  void Board(int users) {
    // Growing keeps the users the board already has and fills just the added records with Someone.
    board.users.resize(static_cast<std::size_t>(users), test::TestUser("Someone"));
    board.Write();
  }
  // Runs the keys, then Esc; returns the record shown before the Esc.
  int Run(const std::vector<Key>& keys) {
    // These keys follow whatever the test has already queued on the same console.
    for (const Key& k : keys) console.Press(k);
    // Stays -1 when the session ends before the check is reached, so no real record number matches
    // it.
    int shown = -1;
    console.Then([&](const Frame& f) { shown = ShownRecord(f); }).Press(kEscKey);
    EXPECT_EQ(RunOn(board, console).exitCode, 0);
    EXPECT_TRUE(console.scriptDone());
    return shown;
  }
  TestBoard board;
  ScriptedConsole console;
};

TEST_F(RecordCommandsTest, GotoWithTheTypedDigitFirst) {
  Board(5);
  console.Press(Digit('2')).Then([](const Frame& f) {
    EXPECT_NE(RowText(f, 8).find("  Goto userrecord  "), std::string::npos);
    // The label takes 22 cells from column 27, so the field starts at column 49: the digit and
    // three fill characters.
    EXPECT_EQ(RowText(f, 10).substr(26, 26), "Input record number : 2\xB0\xB0\xB0");
    EXPECT_TRUE(f.cursorVisible);
  });
  EXPECT_EQ(Run({kEnterKey}), 2);
}

TEST_F(RecordCommandsTest, GotoAboveTheLastRecordShowsError27AndStartsAgain) {
  Board(5);
  // Five users have the numbers 0 to 4, so 9 is above the last.
  console.Press(Digit('9')).Press(kEnterKey).Then([](const Frame& f) {
    EXPECT_NE(RowText(f, 9).find("ERROR #27"), std::string::npos);
  });
  // Enter closes the error, and the field comes back with 1 instead of the refused 9. The Esc
  // given to Run then leaves it with the viewer still on record 0.
  console.Press(kEnterKey).Then([](const Frame& f) {
    EXPECT_EQ(RowText(f, 10).substr(48, 4), "1\xB0\xB0\xB0");
  });
  EXPECT_EQ(Run({kEscKey}), 0);
}

TEST_F(RecordCommandsTest, GotoLimitsOnALargerFile) {
  Board(300);
  EXPECT_EQ(Run({Digit('1'), Digit('0'), Digit('0'), kEnterKey}), 100);
}

TEST_F(RecordCommandsTest, GotoAcceptsTheLastRecord) {
  // 300 users are numbered 0 to 299, so this is the highest number there is.
  Board(300);
  EXPECT_EQ(Run({Digit('2'), Digit('9'), Digit('9'), kEnterKey}), 299);
}

TEST_F(RecordCommandsTest, GotoOfAnEmptyTextStartsAgainWithoutError) {
  Board(300);
  console.Press(Digit('3')).Press(Key{127, 0x0E}).Press(kEnterKey);  // empties the field, then Enter
  console.Then([](const Frame& f) { EXPECT_EQ(RowText(f, 9).find("ERROR"), std::string::npos); });
  EXPECT_EQ(Run({Digit('4'), kEnterKey}), 4);
}

TEST_F(RecordCommandsTest, AttributeTogglesWithTheNoKillDeletedRule) {
  // No-Kill and Deleted exclude each other: asking for one while the other is set leaves the byte
  // alone and beeps. The other rows flip one bit and keep the rest, as when 0x80 becomes 0x81; the
  // last row starts with several bits set and clears one.
  struct Case {
    std::uint8_t before;
    std::uint8_t scanCode;
    std::uint8_t after;
    bool beeps;
  } cases[] = {
      {attrib::kNoKill, 0x20, attrib::kNoKill, true},            // Alt-D with No-Kill
      {attrib::kDeleted, 0x31, attrib::kDeleted, true},          // Alt-N with Deleted
      {0x00, 0x31, attrib::kNoKill, false},                      // Alt-N sets No-Kill
      {0x80, 0x20, 0x81, false},                                 // Alt-D keeps bit 7
      {0x00, 0x1F, 0x02, false}, {0x00, 0x32, 0x04, false}, {0x00, 0x1E, 0x08, false},
      {0x00, 0x17, 0x20, false}, {0x7F & ~attrib::kNoKill & ~attrib::kDeleted, 0x12, 0x2E, false},
  };
  for (const auto& c : cases) {
    TestBoard b;
    b.users[0].SetAttrib(c.before);
    b.Write();
    ScriptedConsole con;
    con.Press(Ext(c.scanCode)).Press(kEscKey);
    EXPECT_EQ(RunOn(b, con).exitCode, 0);
    EXPECT_EQ(b.ReadUser(0).Attrib(), c.after) << int(c.scanCode);
    bool beeped = false;
    for (const Signal s : con.sounds()) beeped |= s == Signal::Beep;
    EXPECT_EQ(beeped, c.beeps) << int(c.scanCode);
  }
}

TEST_F(RecordCommandsTest, ResetTodayLimitsWritesAndTells) {
  // Record 1 gets values that a reset must turn to 0, one of them negative, and a security level
  // that it must leave alone.
  board.users[1].SetTodayK(-5);
  board.users[1].SetElapsed(77);
  board.users[1].SetSecLvl(20);
  board.Write();
  console.Press(Ext(scan::kDown)).Press(Ext(0x6F)).Then([](const Frame& f) {
    EXPECT_NE(RowText(f, 10).find("Today's limits has been reset"), std::string::npos);
  });
  Run({kEnterKey});
  const UserRecord u = board.ReadUser(1);
  EXPECT_EQ(u.TodayK(), 0);
  EXPECT_EQ(u.Elapsed(), 0);
  EXPECT_EQ(u.SecLvl(), 20);
}

TEST_F(RecordCommandsTest, UpgradeAfterConfirm) {
  board.Write();
  const auto before = board.Bytes("USERS.BBS");
  // The question is answered both ways in one session: Right and Enter here, the letter y after
  // the second request.
  console.Press(Ext(scan::kDown)).Press(Ext(0x16)).Press(Ext(scan::kRight)).Press(kEnterKey);  // No
  console.Press(Ext(0x16)).Press(Key{'y', 0x15});
  Run({});
  EXPECT_EQ(board.ReadUser(1).SecLvl(), 100);
  auto expected = before;
  // Record 1 starts at byte 158 and keeps its level as a low and a high byte at offset 132, so 100
  // goes to byte 290 and 0 to byte 291. Comparing the whole file shows that nothing else was
  // written.
  expected[158 + 132] = 100;
  expected[158 + 133] = 0;
  EXPECT_EQ(board.Bytes("USERS.BBS"), expected);
}

TEST_F(RecordCommandsTest, LevelStepsStopAtTheirLimits) {
  // Steps stop at 32700 going up and at 0 going down. A level already above the limit, such as
  // 40000, stays as it is and is not pulled down to 32700.
  struct Case {
    std::uint16_t before;
    std::uint8_t scanCode;
    std::uint16_t after;
  } cases[] = {{32700, scan::kCtrlPadPlus, 32700}, {0, scan::kCtrlPadMinus, 0}, {10, scan::kCtrlPadPlus, 11},
               {10, scan::kCtrlPadMinus, 9}, {40000, scan::kCtrlPadPlus, 40000}};
  for (const auto& c : cases) {
    TestBoard b;
    b.users[0].SetSecLvl(c.before);
    b.Write();
    ScriptedConsole con;
    con.Press(Ext(c.scanCode)).Press(kEscKey);
    RunOn(b, con);
    EXPECT_EQ(b.ReadUser(0).SecLvl(), c.after);
  }
}

}  // namespace
}  // namespace orv::test

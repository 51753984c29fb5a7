// Two Orvanes on one board: one sorts while the other shows a user, then
// toggles an attribute; the first had added a user. The viewing one holds
// no descriptor of the user files between its reads, so the sort runs; the
// viewer follows its user to the new number, and nothing either of them
// wrote is lost.
#include <gtest/gtest.h>

#include "shell/StartUp.h"
#include "shell/Viewer.h"
#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

const Key kRight = Ext(scan::kRight), kHome = Ext(scan::kHome);

// The second Orvane, started on the board and driven from inside the first
// one's session.
struct SecondOrvane {
  explicit SecondOrvane(const TestBoard& board) : session(ui, board.dir(), board.dir()) { StartUp(session); }
  // The keys go to the console first; the viewer runs their commands and
  // ends on an Esc pressed here, its session kept for the next keys.
  void View() {
    console.Press(kEscKey);
    RunViewer(session);
  }
  ScriptedConsole console;
  Tui ui{console};
  Session session;
};

// The record of the user of that name, or -1.
int RecordOf(const TestBoard& board, const std::string& name) {
  const int count = static_cast<int>(board.Bytes("USERS.BBS").size() / UserRecord::kSize);
  for (int n = 0; n < count; ++n) {
    if (board.ReadUser(n).Name() == name) return n;
  }
  return -1;
}

TEST(TwoOrvanes, OneSortsWhileTheOtherViewsAndNothingIsLost) {
  TestBoard board;
  board.Write();
  SecondOrvane b(board);
  // B adds a user (the editor left unchanged), then shows record 1.
  b.console.Press(Ext(scan::kF8)).Press(kEnterKey).Press(kEscKey).Press(kHome).Press(kRight);
  b.View();
  ASSERT_EQ(b.session.board.LastRecordNumber(), 3);
  const std::string shownByB = b.session.viewer.user.Name();

  ScriptedConsole a;
  // A's sort by level and name runs beside B's viewer.
  a.Press(Ext(scan::kAltF4)).Press(Key{'s', scan::OfChar('s')});
  a.Then([&](const Frame& f) {
    EXPECT_EQ(ScreenText(f).find("open in another program"), std::string::npos) << ScreenText(f);
    // B's viewer follows its user to the new number; Alt-D goes to that user.
    b.console.Press(Ext(scan::AltLetter('D')));
    b.View();
  });
  // A, back in the viewer, toggles Screen Clear on record 0.
  a.Press(kEscKey).Press(Ext(scan::AltLetter('S'))).Press(kEscKey);
  RunToExit(board, a);

  ASSERT_EQ(board.Bytes("USERS.BBS").size(), 4 * UserRecord::kSize);
  EXPECT_EQ(board.Bytes("LASTREAD.BBS").size(), 4 * LastReadRecord::kSize);
  const int movedTo = RecordOf(board, shownByB);
  ASSERT_GE(movedTo, 0);
  ASSERT_NE(movedTo, 1) << "sorted: " << shownByB << " has another number";
  EXPECT_EQ(b.session.viewer.currentRecordNumber, movedTo);
  EXPECT_NE(board.ReadUser(movedTo).Attrib() & attrib::kDeleted, 0);
  EXPECT_NE(board.ReadUser(0).Attrib() & attrib::kScreenClear, 0);
  for (int n = 0; n < 4; ++n) {
    if (n != movedTo) {
      EXPECT_EQ(board.ReadUser(n).Attrib() & attrib::kDeleted, 0) << n;
    }
  }
}

}  // namespace
}  // namespace orv::test

// Two Orvanes on one board: one tries to sort while the other shows a user,
// toggles an attribute and adds a user. The sort is refused while the other
// holds the files open, naming the file, and nothing either of them wrote
// is lost.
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

TEST(TwoOrvanes, OneSortsTheOtherTogglesAndAddsAndNothingIsLost) {
  TestBoard board;
  board.Write();
  SecondOrvane b(board);
  // B adds a user (the editor left unchanged), then shows record 1.
  b.console.Press(Ext(scan::kF8)).Press(kEnterKey).Press(kEscKey).Press(kHome).Press(kRight);
  b.View();
  ASSERT_EQ(b.session.board.LastRecordNumber(), 3);
  const std::string shownByB = b.session.viewer.user.Name();

  ScriptedConsole a;
  // A's sort by level and name finds the files open in B.
  a.Press(Ext(scan::kAltF4)).Press(Key{'s', scan::OfChar('s')});
  a.Then([&](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("USERS.BBS is open in another program"), std::string::npos) << ScreenText(f);
    // B's Alt-D meanwhile goes to the file it shows.
    b.console.Press(Ext(scan::AltLetter('D')));
    b.View();
  });
  // A, back in the viewer, toggles Screen Clear on record 0.
  a.Press(kEscKey).Press(kEscKey).Press(Ext(scan::AltLetter('S'))).Press(kEscKey);
  RunToExit(board, a);

  ASSERT_EQ(board.Bytes("USERS.BBS").size(), 4 * UserRecord::kSize);
  EXPECT_EQ(board.Bytes("LASTREAD.BBS").size(), 4 * LastReadRecord::kSize);
  const UserRecord atOne = board.ReadUser(1);
  EXPECT_EQ(atOne.Name(), shownByB);  // not sorted
  EXPECT_NE(atOne.Attrib() & attrib::kDeleted, 0);
  EXPECT_NE(board.ReadUser(0).Attrib() & attrib::kScreenClear, 0);
  for (const int n : {0, 2, 3}) EXPECT_EQ(board.ReadUser(n).Attrib() & attrib::kDeleted, 0) << n;
}

}  // namespace
}  // namespace orv::test

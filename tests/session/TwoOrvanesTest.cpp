// Two Orvanes on one board: one sorts while the other shows a user, toggles
// an attribute and adds a user. Nothing either of them wrote is lost, and
// the one whose shown user moved under it is asked before it writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/LiveView.h"
#include "shell/StartUp.h"
#include "shell/Viewer.h"
#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

const Key kRight = Ext(scan::kRight), kHome = Ext(scan::kHome);

// The second Orvane, started on the board and driven one viewer turn at a
// time from inside the first one's session.
struct SecondOrvane {
  explicit SecondOrvane(const TestBoard& board) : session(ui, board.dir(), board.dir()) { StartUp(session); }
  // The keys go to the console first; each turn runs one command.
  void Turns(int count) {
    for (int i = 0; i < count; ++i) ViewerTurn(session, live);
  }
  ScriptedConsole console;
  Tui ui{console};
  Session session;
  LiveView live{session};
};

TEST(TwoOrvanes, OneSortsTheOtherTogglesAndAddsAndNothingIsLost) {
  TestBoard board;
  board.Write();
  SecondOrvane b(board);
  // B adds a user (the editor left unchanged), then shows record 1.
  b.console.Press(Ext(scan::kF8)).Press(kEnterKey).Press(kEscKey).Press(kHome).Press(kRight);
  b.Turns(3);
  ASSERT_EQ(b.session.board.LastRecordNumber(), 3);
  const std::string shownByB = b.session.viewer.user.Name();

  ScriptedConsole a;
  // A sorts by level and name; the sort replaces both files by rename.
  a.Press(Ext(scan::kAltF4)).Press(Key{'s', scan::OfChar('s')});
  a.Then([&](const Frame&) {
    // B's Alt-D finds USERS.BBS replaced: asked, No (the default) takes up
    // the record as it is now; the next Alt-D writes into the sorted file.
    bool asked = false;
    b.console.Press(Ext(scan::AltLetter('D')));
    b.console.Then([&](const Frame& f) {
      asked = ScreenText(f).find("This user was changed by another program") != std::string::npos;
    });
    b.console.Press(kEnterKey).Press(Ext(scan::AltLetter('D')));
    b.Turns(2);
    EXPECT_TRUE(asked);
  });
  // A, back in the viewer, toggles Screen Clear on record 0.
  a.Press(kEscKey).Press(Ext(scan::AltLetter('S'))).Press(kEscKey);
  RunToExit(board, a);

  ASSERT_EQ(board.Bytes("USERS.BBS").size(), 4 * UserRecord::kSize);
  EXPECT_EQ(board.Bytes("LASTREAD.BBS").size(), 4 * LastReadRecord::kSize);
  std::vector<std::string> names;
  for (int n = 0; n < 4; ++n) names.push_back(board.ReadUser(n).Name());
  EXPECT_EQ(names[0], "Sysop Sam");  // the sort keeps record 0 first
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"Kari Hansen", "Name", "Ola Nordmann", "Sysop Sam"}));
  // B's toggle is on the user B showed when it wrote, A's on record 0.
  const UserRecord atOne = board.ReadUser(1);
  EXPECT_EQ(atOne.Name(), b.session.viewer.user.Name());
  EXPECT_NE(atOne.Attrib() & attrib::kDeleted, 0);
  EXPECT_NE(board.ReadUser(0).Attrib() & attrib::kScreenClear, 0);
  for (int n = 0; n < 4; ++n) {
    if (n != 1) {
      EXPECT_EQ(board.ReadUser(n).Attrib() & attrib::kDeleted, 0) << names[n];
    }
  }
  // The sort moved another user to where B's shown one stood.
  EXPECT_NE(atOne.Name(), shownByB);
}

}  // namespace
}  // namespace orv::test

#pragma once
// A started session on a test board, for driving one screen directly.
#include <algorithm>

#include "support/ScriptedConsole.h"
#include "session/Session.h"
#include "shell/StartUp.h"
#include "support/Keys.h"
#include "support/Screens.h"
#include "support/TestBoard.h"

namespace orv::test {


struct ScreenSession {
  // Writes the board and starts the program on it; `current` becomes the
  // viewer's current record, read as the viewer reads it.
  explicit ScreenSession(TestBoard& b, int current = 0) : board(b), session(ui, b.dir(), b.dir()) {
    board.Write();
    StartUp(session);
    Show(current);
  }
  void Show(int record) {
    session.viewer.currentRecordNumber = record;
    session.ReadCurrentRecords();
  }
  Frame& screen() { return ui.screen.frame(); }

  TestBoard& board;
  ScriptedConsole console;
  Tui ui{console};
  Session session;
};

// Rows 1..24: everything but the key bar, which the viewer redraws.
inline bool SameAboveKeyBar(const Frame& a, const Frame& b) {
  return std::equal(a.cells.begin(), a.cells.begin() + 24 * kScreenCols, b.cells.begin());
}

}  // namespace orv::test

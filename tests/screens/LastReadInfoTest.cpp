/*
 * Runs the whole program, opens the table of a user's last-read pointers with Alt-F2 and compares
 * the visible rows with text worked out here. Board stores known pointers in record 1, Line
 * formats the expected text from the same Pointer function, and ExpectTop compares the rows shown.
 * Scripts that read the table first step right to record 1, and RunAndExpectExit also checks that
 * LASTREAD.BBS stays as it was.
 */
#include <gtest/gtest.h>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/WindowScripts.h"
#include "tui/TextHelpers.h"

namespace orv::test {
namespace {

const Key kAltF2 = Ext(0x69);

// Record 1's pointers: board k holds 10 k, board 1 holds FFFFh.
std::uint16_t Pointer(int board) { return board == 1 ? 0xFFFF : static_cast<std::uint16_t>(10 * board); }

struct Board : TestBoard {
  Board() {
    // One last-read entry per user must exist before record 1 is filled; Write comes last, so a
    // Board is on disk once constructed.
    lastRead.resize(users.size());
    for (int k = 1; k <= LastReadRecord::kBoards; ++k) lastRead[1].SetEntry(k, Pointer(k));
    Write();
  }
};

// Table line L (1..40) as the window shows it.
std::string Line(int line) {
  std::string text;
  for (int k = 5 * (line - 1) + 1; k <= 5 * line; ++k) text += RightAligned(k, 6) + " : " + RightAligned(Pointer(k), 5);
  return text;
}

void ExpectTop(const Frame& f, int top) {
  // Rows 4 to 20 show 17 of the 40 lines, so the last possible top line is 40 - 17 + 1 = 24.
  for (int i = 0; i < 17; ++i) EXPECT_EQ(TextAt(f, 4 + i, 4, 70), Line(top + i)) << "top " << top << " row " << 4 + i;
}

// Runs the script, which ends with the Esc that leaves the viewer.
void RunAndExpectExit(TestBoard& board, ScriptedConsole& console) {
  const auto before = board.Bytes("LASTREAD.BBS");
  test::RunToExit(board, console);
  EXPECT_EQ(board.Bytes("LASTREAD.BBS"), before);
}

TEST(LastReadInfo, LayoutOfTheCurrentUsersTable) {
  Board board;
  ScriptedConsole console;
  console.Press(Ext(scan::kRight)).Press(kAltF2);
  console.Then([](const Frame& f) {
    EXPECT_EQ(f.at(2, 3).ch, 0xC9);
    EXPECT_EQ(f.at(22, 78).ch, 0xBC);
    EXPECT_EQ(f.at(2, 3).attr, 0x71);
    EXPECT_EQ(TextAt(f, 2, 21, 40), "  Show LastRead info. for current user  ");
    EXPECT_EQ(f.at(2, 21).attr, 0x71);
    EXPECT_EQ(TextAt(f, 22, 31, 21), "  Press F1 for help  ");
    EXPECT_EQ(f.at(23, 5).attr, 0x08);  // shadow on the left, one row below
    ExpectTop(f, 1);
    EXPECT_EQ(TextAt(f, 4, 4, 14), "     1 : 65535");
    EXPECT_EQ(TextAt(f, 20, 60, 14), "    85 :   850");
    EXPECT_EQ(f.at(4, 4).attr, 0x70);   // board number in black
    EXPECT_EQ(f.at(4, 13).attr, 0x74);  // pointer in red
    EXPECT_EQ(f.at(4, 18).attr, 0x70);
    EXPECT_EQ(TextAt(f, 3, 4, 74), std::string(74, ' '));
    EXPECT_EQ(TextAt(f, 21, 4, 74), std::string(74, ' '));
    // The literal is split because the 2 would otherwise be read as another hex digit of \xB3.
    EXPECT_EQ(TextAt(f, 25, 1, 9), "1      \xB3" "2");
  });
  console.Press(kEscKey);
  console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 3, 3, 15), "Name        : ["); });
  console.Press(kEscKey);
  RunAndExpectExit(board, console);
}

TEST(LastReadInfo, Scrolling) {
  // A page moves 12 lines: from top 1 to 13, then 25 is cut to 24; upwards from 24 to 12, then 0
  // is raised to 1.
  const struct {
    std::vector<Key> keys;
    int top;
  } cases[] = {
      {{Ext(scan::kUp)}, 1},
      {{Ext(scan::kDown)}, 2},
      {{Ext(scan::kEnd)}, 24},
      {{Ext(scan::kEnd), Ext(scan::kDown)}, 24},
      {{Ext(scan::kEnd), Ext(scan::kUp)}, 23},
      {{Ext(scan::kPgDn)}, 13},
      {{Ext(scan::kPgDn), Ext(scan::kPgDn)}, 24},
      {{Ext(scan::kEnd), Ext(scan::kPgUp)}, 12},
      {{Ext(scan::kEnd), Ext(scan::kPgUp), Ext(scan::kPgUp)}, 1},
      {{Ext(scan::kEnd), Ext(scan::kHome)}, 1},
      {{Ext(scan::kDown), kEnterKey, Key{'P', 0x19}}, 2},  // Enter redraws, a letter moves nothing
  };
  for (const auto& c : cases) {
    Board board;
    ScriptedConsole console;
    console.Press(Ext(scan::kRight)).Press(kAltF2);
    for (const Key& k : c.keys) console.Press(k);
    console.Then([&](const Frame& f) { ExpectTop(f, c.top); });
    console.Press(kEscKey).Press(kEscKey);
    RunAndExpectExit(board, console);
  }
}

TEST(LastReadInfo, HelpLeavesTheHighlightColourForLaterRedraws) {
  Board board;
  ScriptedConsole console;
  console.Press(Ext(scan::kRight)).Press(kAltF2).Press(Ext(scan::kF1));
  ContinueAfterHelp(console, [](ScriptedConsole& c) {
    c.Then([](const Frame& f) {
      ExpectTop(f, 1);
      EXPECT_EQ(f.at(4, 4).attr, 0x70);
    });
    // Closing help brings the old cells back in 0x70; only the redraw that Down causes shows the
    // changed colour.
    c.Press(Ext(scan::kDown));
    c.Then([](const Frame& f) {
      ExpectTop(f, 2);
      EXPECT_EQ(f.at(4, 4).attr, 0x30);   // ColHighlight
      EXPECT_EQ(f.at(4, 13).attr, 0x34);  // red on its background
      EXPECT_EQ(f.at(4, 18).attr, 0x30);
    });
    c.Press(kEscKey).Press(kEscKey);
  });
  RunAndExpectExit(board, console);
}

TEST(LastReadInfo, WithoutExtendedLastReadTheViewerShowsError11) {
  TestBoard board;
  board.bbs.SetExtendedLastRead(false);
  board.Write();
  ScriptedConsole console;
  console.Press(kAltF2);
  console.Then([](const Frame& f) {
    const std::string screen = test::ScreenText(f);
    EXPECT_NE(screen.find("  ERROR #11  "), std::string::npos);
    EXPECT_NE(screen.find("  Press \x11\xC4\xD9 to return  "), std::string::npos);
  });
  console.Press(kEnterKey).Press(kEscKey);
  const auto result = RunOn(board, console);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(console.scriptDone());
}

}  // namespace
}  // namespace orv::test

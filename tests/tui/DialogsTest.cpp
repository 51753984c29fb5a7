#include "tui/Dialogs.h"

#include <gtest/gtest.h>

#include "support/ScriptedConsole.h"
#include "support/Keys.h"
#include "tui/ErrorBox.h"
#include "tui/ProgressBar.h"

namespace orv::test {
namespace {

class DialogsTest : public ::testing::Test {
 protected:
  ScriptedConsole console;
  // Built on console, so it has to be declared after it; it is also destroyed first.
  Tui ui{console};
};

TEST_F(DialogsTest, AskYesNo) {
  struct Case {
    std::vector<Key> keys;
    bool expected;
  } cases[] = {
      {{kEnterKey}, true},
      {{Ext(scan::kRight), kEnterKey}, false},
      {{Key{'n', 0x31}}, false},
      {{kEscKey, Key{'y', 0x15}}, true},
      {{Key{' ', 0x39}, Key{' ', 0x39}, kEnterKey}, true},
  };
  for (const auto& c : cases) {
    for (const Key& k : c.keys) console.Press(k);
    // The true is the answer offered first: a bare Enter takes it and Right moves to the other
    // one. The letter n answers without Enter, while Esc is no answer and leaves the dialog
    // waiting for the y.
    EXPECT_EQ(AskYesNo(ui, 5, 10, true), c.expected);
    // The cases share one console, so a key left over here would be read by the next case.
    EXPECT_TRUE(console.scriptDone());
  }
}

// "  Yes     No  " at row 5 from column 10: a click on Yes or No answers;
// elsewhere, a release or the wheel changes nothing.
TEST_F(DialogsTest, AskYesNoTakesClicks) {
  struct Case {
    std::vector<Key> input;
    bool defaultYes, expected;
  } cases[] = {
      {{LeftPress(5, 16)}, false, true},
      {{LeftPress(5, 18)}, true, false},
      {{LeftPress(5, 17), LeftPress(4, 12), LeftRelease(5, 19), WheelDown(5, 12), kEnterKey}, false, false},
  };
  for (const auto& c : cases) {
    for (const Key& k : c.input) console.Press(k);
    EXPECT_EQ(AskYesNo(ui, 5, 10, c.defaultYes), c.expected);
    EXPECT_TRUE(console.scriptDone());
  }
}

TEST_F(DialogsTest, ConfirmDrawsItsWindowAndRestoresTheScreen) {
  const Frame before = ui.screen.frame();
  console.Then([](const Frame& f) {
    EXPECT_EQ(RowText(f, 8).substr(31, 16), "\xB4 Confirmation \xC3");
    EXPECT_NE(RowText(f, 10).find("Are you sure that you want to do this?"), std::string::npos);
    EXPECT_EQ(RowText(f, 12).substr(32, 7), "  Yes  ");
    EXPECT_EQ(f.at(12, 33).attr, 0x0E);
  });
  console.Press(kEnterKey);
  EXPECT_TRUE(Confirm(ui));
  EXPECT_EQ(ui.screen.frame().cells, before.cells);
}

// A line under the question makes the window a row taller, and wider about
// the same middle where it needs the room; Yes and No stay centred.
TEST_F(DialogsTest, ConfirmWithALineUnderTheQuestion) {
  const struct {
    std::string line;
    int left, right;  // the frame's columns
    int yesColumn;
  } cases[] = {
      {"removes 1 of 4 users (1 No-Kill kept)", 19, 60, 33},
      {"removes 32768 of 32768 users (32768 No-Kill kept)", 14, 65, 33},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Frame before = ui.screen.frame();
    console.Then([&](const Frame& f) {
      EXPECT_EQ(f.at(8, c.left).ch, 0xD6);    // ╓
      EXPECT_EQ(f.at(8, c.right).ch, 0xB7);   // ╖
      EXPECT_EQ(f.at(15, c.left).ch, 0xD3);   // ╙: one row below the window without a line
      EXPECT_NE(RowText(f, 10).find("Are you sure that you want to do this?"), std::string::npos);
      const std::size_t at = RowText(f, 11).find(c.line);
      ASSERT_NE(at, std::string::npos);
      EXPECT_EQ(RowText(f, 11).find_first_not_of(' ', at + c.line.size()), static_cast<std::size_t>(c.right - 1));
      EXPECT_EQ(RowText(f, 13).substr(static_cast<std::size_t>(c.yesColumn - 1), 14), "  Yes     No  ");
    });
    console.Press(Key{'n', ScanCodeOfChar('n')});
    EXPECT_FALSE(Confirm(ui, c.line));
    EXPECT_EQ(ui.screen.frame().cells, before.cells);
  }
}

TEST_F(DialogsTest, ChooseLetterWrapsAndEscGivesZero) {
  // Left from the first letter wraps to the last. Answers count from 1, which keeps 0 free for
  // Esc.
  console.Press(Ext(scan::kLeft)).Press(kEnterKey);
  EXPECT_EQ(ChooseLetter(ui, 1, 1, 4, "ABCD"), 4);
  // A letter typed does not end the choice: had c returned at once, the result would be 3 and not
  // 0.
  console.Press(Key{'c', 0x2E}).Press(kEscKey);
  EXPECT_EQ(ChooseLetter(ui, 1, 1, 4, "ABCD"), 0);
  console.Press(Ext(scan::kEnd)).Press(Ext(scan::kRight)).Press(kEnterKey);
  EXPECT_EQ(ChooseLetter(ui, 1, 1, 4, "ABCD"), 1);
}

TEST_F(DialogsTest, ShowMessageGeometry) {
  console.Then([](const Frame& f) {
    // The message has 26 characters and the box reaches from column 24 to 55, which is 32 columns:
    // six more than the text, frame included.
    EXPECT_EQ(f.at(8, 24).ch, 0xC9);
    EXPECT_EQ(f.at(8, 55).ch, 0xBB);
    EXPECT_EQ(RowText(f, 12).substr(37, 4), " Ok ");
    EXPECT_EQ(f.at(12, 38).attr, 0x0E);
  });
  // Only the o of Ok closes the box. Had x closed it, the o would still be in the script and
  // scriptDone would fail.
  console.Press(Key{'x', 0x2D}).Press(Key{'o', 0x18});
  ShowMessage(ui, "Flag (re)set for all users");
  EXPECT_TRUE(console.scriptDone());
}

TEST_F(DialogsTest, ProgressAndScrollBars) {
  ProgressBar(ui, 3, 1, 3, 80, 0x07).Show(1);
  const std::string row = RowText(ui.screen.frame(), 3);
  // The width of 80 asked for is cut to 64 cells. One of three gives 64 / 3 = 21.3, so 21 cells
  // are filled and 43 are left as track.
  EXPECT_EQ(row.substr(0, 21), std::string(21, '\xDB'));
  EXPECT_EQ(row.substr(21, 43), std::string(43, '\xB0'));
  EXPECT_EQ(row[64], ' ');
  DrawScrollBar(ui, 2, 80, 1, 1, 10, 0x07);
  EXPECT_EQ(ui.screen.CharAt(2, 80), 0xB2);
  EXPECT_EQ(ui.screen.CharAt(12, 80), 0xB0);
}

// Counting through a file: a total of 0 (one record) and a done value past
// the total give a full bar that never grows beyond its width.
TEST_F(DialogsTest, ProgressBarEdges) {
  // Half a cell rounds up: 5 of 10 in 21 cells is 10.5 and fills 11. A count below 0 leaves the
  // bar empty.
  struct Case {
    long done, total;
    int width, filled;
  } cases[] = {
      {0, 10, 21, 0},  {5, 10, 21, 11}, {10, 10, 21, 21}, {11, 10, 21, 21},
      {1, 0, 21, 21},  {0, 0, 21, 21},  {-3, 10, 21, 0},  {40000, 32767, 21, 21},
  };
  for (const auto& c : cases) {
    // Clears what the case before drew, which could otherwise hide a bar that is too short.
    ui.screen.FillRect(12, 1, 1, 80, ' ', 0x07);
    ProgressBar(ui, 12, 29, c.total, c.width, 0x30).Show(c.done);
    const std::string row = RowText(ui.screen.frame(), 12);
    EXPECT_EQ(row.substr(28, 21), std::string(c.filled, '\xDB') + std::string(21 - c.filled, '\xB0'))
        << c.done << " of " << c.total;
    // The bar covers columns 29 to 49, indexes 28 to 48; the cells on both sides must stay blank.
    EXPECT_EQ(row[27], ' ');
    EXPECT_EQ(row[49], ' ') << c.done << " of " << c.total;
  }
}

// A pass counting up one by one sees at every count the bar a fresh one
// draws for it: the next count that fills a cell is never early or late.
TEST_F(DialogsTest, ProgressBarThroughAPass) {
  struct Case {
    long total;
    int width;
  } cases[] = {{1, 21}, {7, 34}, {20, 21}, {1000, 27}, {32767, 34}, {32767, 64}};
  for (const auto& c : cases) {
    // One bar serves the whole pass, so what it keeps between calls of Show is tested too.
    ProgressBar bar(ui, 12, 1, c.total, c.width, 0x30);
    for (long done = 0; done <= c.total + 1; ++done) {
      bar.Show(done);
      // Rounds to the nearest cell in whole numbers, halves upwards. For 10 of 20 in 21 cells: (2
      // * 10 * 21 + 20) / 40 = 11.
      const long exact = done >= c.total ? c.width : (2 * done * c.width + c.total) / (2 * c.total);
      ASSERT_EQ(RowText(ui.screen.frame(), 12).substr(0, static_cast<std::size_t>(c.width)),
                std::string(static_cast<std::size_t>(exact), '\xDB') + std::string(static_cast<std::size_t>(c.width - exact), '\xB0'))
          << done << " of " << c.total << ", width " << c.width;
    }
  }
}

TEST_F(DialogsTest, ErrorBoxShowsItsTitleAndLinesWhereItIsGiven) {
  const ProgramConfig config;
  {
    const ScopedWindow box =
        OpenErrorBox(ui, config, ErrorBoxText{"  Oops  ", {"one", "two"}}, ErrorBoxPlace{.row = 3, .column = 5, .width = 30},
                     " to go on  ");
    const Frame& f = ui.screen.frame();
    EXPECT_EQ(f.at(3, 5).ch, 0xC9);  // the lines and four rows from row 3
    EXPECT_EQ(f.at(8, 34).ch, 0xBC);
    EXPECT_NE(RowText(f, 3).find("  Oops  "), std::string::npos);
    EXPECT_NE(RowText(f, 5).substr(4, 30).find("one"), std::string::npos);
    EXPECT_NE(RowText(f, 8).find("  Press \x11\xC4\xD9 to go on  "), std::string::npos);
  }
  EXPECT_TRUE(console.sounds().empty());
}

TEST_F(DialogsTest, StuffedKeyComesFirstAndAFullBufferBeeps) {
  console.Press(Key{'a', 0x1E});
  // Stuffed after the a was queued at the console, yet read before it.
  ui.keyboard.StuffKey('7');
  EXPECT_EQ(ui.keyboard.ReadKeyCodes().ch, '7');
  EXPECT_EQ(ui.keyboard.ReadKeyCodes().ch, 'a');
  // Both keys have been read, so the buffer is empty again and sixteen more are enough to overfill
  // it.
  for (int i = 0; i < 16; ++i) ui.keyboard.StuffKey('1');
  EXPECT_EQ(console.sounds().back(), Signal::Beep);
}

}  // namespace
}  // namespace orv::test

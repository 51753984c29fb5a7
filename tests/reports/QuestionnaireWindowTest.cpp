/*
 * Runs the whole program on a scripted console and reads the questionnaire window off the screen
 * frames. Board writes an answers file with an entry for Ola between two others, RunOnOla opens
 * the window on his record, and ExpectTop compares the 16 text rows with the lines due for a given
 * top line. The other tests script their keys themselves to look at the scroll bar, the two error
 * boxes and the security upgrade by 'Y'.
 */
#include <gtest/gtest.h>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

const Key kAltF5 = Ext(scan::kAltF5);

std::string Answer(int k) { return "Question " + std::to_string(k) + ": answer " + std::to_string(k); }

// Ola Nordmann (record 1, level 10) answered `answers` questions; a second,
// later entry of his must never show.
struct Board : TestBoard {
  // Everything must be set before Write() at the end, which puts users and configuration on disk.
  // With the default level of 10 the 'Y' hint is on show, since the upgrade level in these tests
  // is 100.
  explicit Board(int answers, std::uint16_t olaLevel = 10) {
    users[1].SetSecLvl(olaLevel);
    config.SetQuestionnaireFile("QUESTION.ANS");
    // Kari's entry stands first, so the search has to pass over an entry of another user.
    std::string text = "** Kari Hansen answered the questionnaire on 01-02-95.\r\nAge: 40\r\n";
    text += "** Ola Nordmann answered the questionnaire on 03-04-95.\r\n";
    for (int k = 1; k <= answers; ++k) text += Answer(k) + "\r\n";
    // This entry also marks the end of Ola's answers: were it not taken as a new header, its lines
    // would turn up below the last answer.
    text += "*** Ola Nordmann completed the questionnaire 05-06-96 10:15\r\nLater: entry\r\n";
    WriteBytes("QUESTION.ANS", std::vector<std::uint8_t>(text.begin(), text.end()));
    Write();
  }
};

// The display line k (1-based) of Ola's entry.
std::string Line(int k) {
  if (k == 2) return "Ola Nordmann answered the questionnaire on 03-04-95";
  return k <= 3 ? "" : Answer(k - 3);
}

// Row 3 shows line `top` and row 18 line top + 15. With 40 answers and top 28 that is answer 25
// down to answer 40. Rows past the last line must be blank over all 74 columns, so leftovers of an
// earlier scroll position are noticed.
void ExpectTop(const Frame& f, int top, int answers) {
  for (int row = 3; row <= 18; ++row) {
    const int k = top + row - 3;
    const std::string shown = k <= answers + 3 ? " " + Line(k) : "";
    EXPECT_EQ(TextAt(f, row, 4, 74), shown + std::string(74 - shown.size(), ' ')) << "top " << top << " row " << row;
  }
}

void RunOnOla(TestBoard& board, ScriptedConsole& console, const std::vector<Key>& keys,
              const ScriptedConsole::Check& check) {
  // The viewer starts on record 0; Right moves on to Ola's record 1 before the window opens.
  console.Press(Ext(scan::kRight)).Press(kAltF5);
  for (const Key& k : keys) console.Press(k);
  // The check sees the window still open, after the keys. The first Esc closes the window, the
  // second leaves the program.
  console.Then(check).Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
}

TEST(QuestionnaireWindow, TwelveAnswersFitWithoutArrows) {
  Board board(12);
  ScriptedConsole console;
  // 12 answers make 15 lines for 16 rows, so neither Down nor its letter may move the top from 1.
  RunOnOla(board, console, {Ext(scan::kDown), Key{'p', 0x19}}, [](const Frame& f) {
    EXPECT_EQ(TextAt(f, 2, 26, 31), "\xB5  Questionnaire information  \xC6");
    EXPECT_EQ(f.at(2, 26).attr, 0x3E);
    EXPECT_EQ(f.at(2, 3).ch, 0xC9);
    EXPECT_EQ(f.at(19, 78).ch, 0xBC);
    EXPECT_EQ(f.at(3, 4).attr, 0x70);
    ExpectTop(f, 1, 12);
    EXPECT_EQ(f.at(4, 78).ch, 0xBA) << "no arrow";
    EXPECT_EQ(f.at(17, 78).ch, 0xBA);
    EXPECT_EQ(f.at(10, 78).ch, 0xBA) << "no scroll bar";
    EXPECT_EQ(TextAt(f, 21, 15, 52), "Press ESC, \x11\xC4\xD9 or 'N' to leave questionnaire window.");
    EXPECT_EQ(TextAt(f, 22, 18, 47), "Press 'Y' to upgrade the security for the user.");
    EXPECT_EQ(f.at(23, 3).ch, 0xC8);
  });
}

TEST(QuestionnaireWindow, ScrollingWithTheCursorKeysAndTheirLetters) {
  // 40 answers: lines 1 .. 43, the last top 28.
  const struct {
    std::vector<Key> keys;
    int top;
  } cases[] = {
      {{Ext(scan::kDown)}, 2},
      {{Ext(scan::kUp)}, 1},
      {{Ext(scan::kEnd)}, 28},
      {{Ext(scan::kEnd), Ext(scan::kDown)}, 28},
      {{Ext(scan::kEnd), Ext(scan::kUp)}, 27},
      {{Ext(scan::kPgDn)}, 17},
      {{Ext(scan::kPgDn), Ext(scan::kPgDn)}, 28},
      {{Ext(scan::kEnd), Ext(scan::kPgUp)}, 12},
      {{Ext(scan::kEnd), Ext(scan::kPgUp), Ext(scan::kPgUp)}, 1},
      {{Ext(scan::kEnd), Ext(scan::kHome)}, 1},
      {{Key{'p', 0x19}, Key{'P', 0x19}, Key{'h', 0x23}}, 2},
      {{Key{'Q', 0x10}, Key{'o', 0x18}, Key{'i', 0x17}, Key{'g', 0x22}}, 1},
      {{Key{'q', 0x10}, Ext(scan::kF5), Key{'x', 0x2D}}, 17},  // other keys do nothing
  };
  for (const auto& c : cases) {
    Board board(40);
    ScriptedConsole console;
    RunOnOla(board, console, c.keys, [&](const Frame& f) {
      ExpectTop(f, c.top, 40);
      EXPECT_EQ(f.at(4, 78).ch, 0x18);
      EXPECT_EQ(f.at(17, 78).ch, 0x19);
      EXPECT_EQ(f.at(4, 78).attr, 0x30);
    });
  }
}

// The bar runs over rows 5 to 16, between the arrows on rows 4 and 17. Its mark is on the first
// cell at top 1 and on the last cell at the last top.
TEST(QuestionnaireWindow, ScrollBarFollowsTheTop) {
  Board board(40);
  ScriptedConsole console;
  console.Press(Ext(scan::kRight)).Press(kAltF5);
  console.Then([](const Frame& f) {
    EXPECT_EQ(f.at(5, 78).ch, 0xB2);
    for (int row = 6; row <= 16; ++row) EXPECT_EQ(f.at(row, 78).ch, 0xB0) << row;
  });
  console.Press(Ext(scan::kEnd)).Then([](const Frame& f) {
    EXPECT_EQ(f.at(16, 78).ch, 0xB2);
    EXPECT_EQ(f.at(16, 78).attr, 0x30);
  });
  console.Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
}

TEST(QuestionnaireWindow, LongAnswersContinueBelowTheirColon) {
  Board board(0);
  const std::string answer = std::string(19, 'q') + ":" + std::string(80, 'a');
  std::string text = "** Ola Nordmann answered it.\r\n" + answer + "\r\n";
  // Replaces the file the constructor wrote, with a header whose closing full stop must go.
  board.WriteBytes("QUESTION.ANS", std::vector<std::uint8_t>(text.begin(), text.end()));
  ScriptedConsole console;
  RunOnOla(board, console, {}, [&](const Frame& f) {
    EXPECT_EQ(TextAt(f, 4, 4, 30), " Ola Nordmann answered it     ") << "without the full stop";
    EXPECT_EQ(TextAt(f, 6, 4, 74), " " + answer.substr(0, 72) + " ");
    // One blank of window margin and 21 of indent precede the 28 characters left over.
    EXPECT_EQ(TextAt(f, 7, 4, 51), std::string(22, ' ') + std::string(28, 'a') + " ");
  });
}

TEST(QuestionnaireWindow, ErrorsWhenTheFileOrTheUsersEntryIsMissing) {
  // The sysop (record 0) has no entry.
  const struct {
    // The lower-case name must still reach QUESTION.ANS, since the error expected is the one for
    // the missing entry, #18, and not #17 for the missing file.
    const char* answersFile;
    const char* error;
  } cases[] = {{"MISSING.ANS", "  ERROR #17  "}, {"question.ans", "  ERROR #18  "}};
  for (const auto& c : cases) {
    Board board(3);
    board.config.SetQuestionnaireFile(c.answersFile);
    board.Write();
    ScriptedConsole console;
    console.Press(kAltF5).Then([&](const Frame& f) {
      EXPECT_NE(ScreenText(f).find(c.error), std::string::npos) << c.error;
    });
    console.Press(kEnterKey).Then([](const Frame& f) {
      EXPECT_EQ(TextAt(f, 3, 3, 15), "Name        : [") << "back in the viewer";
    });
    console.Press(kEscKey);
    RunToExit(board, console);
  }
}

TEST(QuestionnaireWindow, YRaisesTheLevelOnlyWhenTheUpgradeLevelIsHigher) {
  const struct {
    std::uint16_t level;
    std::uint16_t after;
  } cases[] = {{50, 100}, {100, 100}, {150, 150}};
  for (const auto& c : cases) {
    Board board(3, c.level);
    ScriptedConsole console;
    console.Press(Ext(scan::kRight)).Press(kAltF5).Then([&](const Frame& f) {
      // The hint takes a row of its own, so without it the lower frame is on row 22 instead of 23.
      const bool hint = c.level < 100;
      EXPECT_EQ(TextAt(f, 22, 18, 9) == "Press 'Y'", hint) << c.level;
      EXPECT_EQ(f.at(hint ? 23 : 22, 3).ch, 0xC8) << c.level;
    });
    // One Esc is enough here, where RunOnOla sends two: 'y' closes the window itself, even when
    // the level stays as it was.
    console.Type("y").Press(kEscKey);
    RunToExit(board, console);
    EXPECT_EQ(board.ReadUser(1).SecLvl(), c.after) << c.level;
  }
}

}  // namespace
}  // namespace orv::test

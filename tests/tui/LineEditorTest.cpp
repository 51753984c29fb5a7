#include "tui/LineEditor.h"

#include <gtest/gtest.h>

#include "support/ScriptedConsole.h"
#include "support/Keys.h"

namespace orv::test {
namespace {

struct Case {
  const char* what;
  std::string start;
  int maxLength;
  bool insert;
  std::vector<Key> keys;  // the last one ends the edit
  std::string expected;
  // A character code for ordinary keys and a scan code for extended ones. The two ranges overlap:
  // H and cursor up are both 0x48, so the row with both checks that the editor tells them apart.
  std::uint8_t terminator;
  // Compares the text with the one at the start, not whether a key edited it: 12 turned into 92
  // and back to 12 counts as unchanged.
  bool changed;
  int buzzes;
  CharSet allowedSet = allowed::AllChars();
  // Unless a row says otherwise Enter alone ends the edit, which is why Esc, Home and End buzz in
  // rows that leave this out.
  CharSet ends = Chars({13});
};

// Gives each character the scan code of its key, then adds the tail for keys that are no text,
// such as the one ending the edit.
std::vector<Key> Typed(const std::string& text, std::vector<Key> tail) {
  std::vector<Key> keys;
  for (const char c : text) keys.push_back(Key{static_cast<std::uint8_t>(c), ScanCodeOfChar(static_cast<std::uint8_t>(c))});
  keys.insert(keys.end(), tail.begin(), tail.end());
  return keys;
}

TEST(EditLine, Cases) {
  const Case cases[] = {
      {"sixth digit at the end buzzes", "12345", 5, false, Typed("", {Ext(scan::kCtrlRight), Key{'6', 0x07}, kEnterKey}), "12345", 13, false, 1},
      {"insert into a full text buzzes", "12345", 5, true, {Key{'9', 0x0A}, kEnterKey}, "12345", 13, false, 1},
      {"overwrite replaces", "12345", 5, false, {Key{'9', 0x0A}, kEnterKey}, "92345", 13, true, 0},
      {"insert inserts", "abc", 10, true, {Ext(scan::kRight), Key{'X', 0x2D}, kEnterKey}, "aXbc", 13, true, 0},
      {"letter H is text, cursor up ends", "", 5, true, {Key{'H', 0x23}, Ext(scan::kUp)}, "H", scan::kUp, true, 0, allowed::AllChars(), terminators::Form()},
      {"Esc outside the set buzzes", "a", 5, true, {kEscKey, kEnterKey}, "a", 13, false, 1},
      {"Home and End buzz when not terminators", "ab", 5, true, {Ext(scan::kHome), Ext(scan::kEnd), kEnterKey}, "ab", 13, false, 2},
      {"Ctrl-Backspace at 1 empties", "hello", 5, true, {kCtrlBackspace, kEnterKey}, "", 13, true, 0},
      {"Ctrl-Backspace at the end does nothing", "hello", 5, true, {Ext(scan::kCtrlRight), kCtrlBackspace, kEnterKey}, "hello", 13, false, 0},
      {"Ctrl-Backspace cuts from the cursor", "hello", 5, true, {Ext(scan::kRight), Ext(scan::kRight), kCtrlBackspace, kEnterKey}, "he", 13, true, 0},
      {"Backspace at 1 buzzes", "ab", 5, true, {kBackspaceKey, kEnterKey}, "ab", 13, false, 1},
      {"Backspace deletes before the cursor", "abc", 5, true, {Ext(scan::kCtrlRight), kBackspaceKey, kEnterKey}, "ab", 13, true, 0},
      {"Del after the end buzzes", "ab", 5, true, {Ext(scan::kCtrlRight), Ext(scan::kDel), kEnterKey}, "ab", 13, false, 1},
      {"Del deletes at the cursor", "abc", 5, true, {Ext(scan::kDel), kEnterKey}, "bc", 13, true, 0},
      {"refused character buzzes", "", 5, true, {Key{'a', 0x1E}, Key{'7', 0x08}, kEnterKey}, "7", 13, true, 1, allowed::Digits()},
      {"changed back is not changed", "12", 5, false, {Key{'9', 0x0A}, Ext(scan::kLeft), Key{'1', 0x02}, kEnterKey}, "12", 13, false, 0},
      {"Ins toggles to overwrite", "12", 5, true, {Ext(scan::kIns), Key{'9', 0x0A}, kEnterKey}, "92", 13, true, 0},
      {"unknown extended key buzzes", "", 5, true, {Ext(scan::kF5), kEnterKey}, "", 13, false, 1},
  };
  for (const auto& c : cases) {
    // New for each row, so the sounds counted below belong to this row alone.
    ScriptedConsole console;
    Tui ui(console);
    for (const Key& k : c.keys) console.Press(k);
    std::string text = c.start;
    // The 1 after the length puts the cursor on the first character. A 9 typed over 12345
    // therefore gives 92345, and Ctrl-Backspace, which cuts from the cursor on, empties the text.
    const EditResult r = EditLine(ui, text, 1, 1, c.maxLength, 1, c.insert, c.allowedSet, c.ends);
    EXPECT_EQ(text, c.expected) << c.what;
    EXPECT_EQ(r.terminator, c.terminator) << c.what;
    EXPECT_EQ(r.changed, c.changed) << c.what;
    int buzzes = 0;
    for (const Signal sig : console.sounds()) buzzes += sig == Signal::Buzz;
    EXPECT_EQ(buzzes, c.buzzes) << c.what;
  }
}

TEST(EditLine, PadsWhileEditingBlanksAfterAndBlockCursorInInsertMode) {
  ScriptedConsole console;
  Tui ui(console);
  console.Then([](const Frame& f) {
    // The field starts at column 5 and holds six characters: two of text and four of padding that
    // show how much room is left.
    EXPECT_EQ(RowText(f, 2).substr(4, 6), "ab\xB0\xB0\xB0\xB0");
    EXPECT_EQ(f.cursorShape, CursorShape::Block);
    EXPECT_EQ(f.cursorCol, 5);
  });
  console.Press(kEnterKey);
  std::string text = "ab";
  EditLine(ui, text, 2, 5, 6, 1, true, allowed::AllChars(), terminators::EnterEsc());
  // Seven characters are compared, one more than the field, so blanking that stops short is
  // noticed.
  EXPECT_EQ(RowText(ui.screen.frame(), 2).substr(4, 7), "ab     ");
}

// The follower sees the text after each key that changed it, before the
// next key is read; moves, refused keys (x, Del past the end) and the ending
// key show it nothing.
TEST(EditLine, TheFollowerSeesEveryChangeBeforeTheNextKey) {
  ScriptedConsole console;
  Tui ui(console);
  std::vector<std::string> seen;
  console.Type("15").Press(Ext(scan::kLeft)).Type("x").Type("2");
  console.Then([&](const Frame&) { EXPECT_EQ(seen.back(), "12"); });
  console.Press(kBackspaceKey).Press(Ext(scan::kDel)).Press(kEnterKey);
  std::string text = "0";
  EditLine(ui, text, 1, 1, 5, 1, false, allowed::Digits(), terminators::EnterEsc(), {}, CursorReach::PastTheText,
           [&](const std::string& now) { seen.push_back(now); });
  EXPECT_EQ(text, "1");
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "15", "12", "1"}));
}

TEST(EditLine, CtrlZSuspendsUnlessTheFieldTakesIt) {
  const struct {
    CharSet allowedSet;
    // The second literal is written in two parts because a is a hex digit: joined up, the escape
    // would swallow it.
    const char* expected;
    int suspends;
  } cases[] = {
      {allowed::AllChars(), "a", 1},
      {allowed::AllChars() | Chars({kSuspendChar}), "\x1A" "a", 0},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    Tui ui(console);
    // The same keys in both cases. Only a set that names kSuspendChar takes Ctrl-Z as text;
    // AllChars by itself leaves it to suspend.
    console.Press(test::kCtrlZKey).Type("a").Press(kEnterKey);
    std::string text;
    EditLine(ui, text, 1, 1, 5, 1, true, c.allowedSet, terminators::EnterEsc());
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(console.suspends(), c.suspends);
  }
}

}  // namespace
}  // namespace orv::test

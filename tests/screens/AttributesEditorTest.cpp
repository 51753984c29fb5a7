/*
 * Checks the attributes editor in two ways: by calling EditAttributes on a session and reading its
 * frames, and by running the whole program, where F3 opens it, and comparing USERS.BBS afterwards.
 * Up and Down move a pointer over seven rows and space toggles the attribute there. The changes
 * reach the user only when the question after Esc is answered with yes.
 */
#include "screens/AttributesEditor.h"

#include <gtest/gtest.h>

#include "screens/ScreenSession.h"
#include "support/RunProgram.h"

namespace orv::test {
namespace {

constexpr Key kSpace{' ', 0x39}, kNo{'n', 0x31};

TEST(AttributesEditor, Layout) {
  TestBoard board;
  board.users[0].SetAttrib(attrib::kDeleted | attrib::kAnsi);
  ScreenSession t(board);
  t.console.Then([](const Frame& f) {
    EXPECT_EQ(f.at(5, 22).ch, 0xC9);  // the inner frame, style 2
    EXPECT_EQ(f.at(15, 57).ch, 0xBC);
    EXPECT_EQ(f.at(5, 22).attr, 0x3B);  // ColWindowFrame
    EXPECT_EQ(f.at(17, 18).attr, 0x08);  // shadow on the left and below the padding
    EXPECT_NE(RowText(f, 5).find("  Change attributs  "), std::string::npos);
    EXPECT_NE(RowText(f, 15).find("  Press F1 for help  "), std::string::npos);
    const char* labels[] = {"Deleted", "Screen Clear", "More?", "ANSI", "No-Kill", "Ignore Download hours",
                            "ANSI Editor"};
    // Row i stands for bit i: 0xFE marks a set bit and 0xF9 a clear one, so Deleted and ANSI put
    // 0xFE in rows 0 and 3.
    const char marks[] = {'\xFE', '\xF9', '\xF9', '\xFE', '\xF9', '\xF9', '\xF9'};
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(TextAt(f, 7 + i, 30, 3 + std::string(labels[i]).size()), std::string(1, marks[i]) + "  " + labels[i]);
      EXPECT_EQ(f.at(7 + i, 30).attr, 0x30);  // ColList
      EXPECT_EQ(f.at(7 + i, 32).attr, 0x70);  // ColDialogText
    }
    EXPECT_EQ(TextAt(f, 7, 27, 2), "\xCD\x10");
    EXPECT_EQ(f.at(7, 27).attr, 0x74);  // ColPointer
    EXPECT_EQ(TextAt(f, 8, 27, 2), "  ");
  });
  t.console.Press(Ext(scan::kDown));
  t.console.Then([](const Frame& f) {
    EXPECT_EQ(TextAt(f, 7, 27, 3), "   ");
    EXPECT_EQ(f.at(7, 27).attr, 0x30);
    EXPECT_EQ(TextAt(f, 8, 27, 2), "\xCD\x10");
  });
  t.console.Press(Ext(scan::kUp)).Press(Ext(scan::kUp));  // up on Deleted selects ANSI Editor
  t.console.Then([](const Frame& f) {
    EXPECT_EQ(TextAt(f, 13, 27, 2), "\xCD\x10");
    EXPECT_EQ(TextAt(f, 7, 27, 2), "  ");
  });
  // Down from the last row wraps to Deleted, and space clears its mark.
  t.console.Press(Ext(scan::kDown)).Press(kSpace);
  t.console.Then([](const Frame& f) { EXPECT_EQ(f.at(7, 30).ch, 0xF9); });
  t.console.Press(kEscKey).Press(kNo);
  const Frame before = t.screen();
  // The keys and checks queued above run inside this call, so the frame to compare with has to be
  // taken before it.
  EditAttributes(t.session);
  EXPECT_TRUE(test::SameAboveKeyBar(t.screen(), before));
  EXPECT_FALSE(t.screen().cursorVisible);
  EXPECT_EQ(t.session.viewer.user.Attrib(), attrib::kDeleted | attrib::kAnsi);  // not changed without a save
}

// Each case starts from one attribute byte and expects another, with bit 7, which has no row,
// carried along unchanged.
TEST(AttributesEditor, SavedAttributes) {
  struct Case {
    std::uint8_t before;
    std::vector<Key> keys;
    bool save;
    std::uint8_t after;
  } cases[] = {
      // No-Kill set on a deleted user; bit 7 travels along.
      {0x81, {Ext(scan::kDown), Ext(scan::kDown), Ext(scan::kDown), Ext(scan::kDown), kSpace}, true, 0x91},
      {0x00, {Ext(scan::kUp), kSpace, Ext(scan::kDown), kSpace}, true, 0x41},
      {0x7F, {kSpace, Key{'x', 0x2D}, Ext(scan::kDown), kSpace, kSpace, kSpace}, true, 0x7C},
      {0x00, {kSpace}, false, 0x00},
      {0x80, {}, true, 0x80},
  };
  for (const auto& c : cases) {
    TestBoard board;
    board.users[2].SetAttrib(c.before);
    board.Write();
    const auto before = board.Bytes("USERS.BBS");
    ScriptedConsole console;
    console.Press(Ext(scan::kEnd)).Press(Ext(scan::kF3));
    for (const Key& k : c.keys) console.Press(k);
    console.Press(kEscKey).Press(c.save ? kEnterKey : kNo).Press(kEscKey);
    EXPECT_EQ(RunOn(board, console).exitCode, 0);
    EXPECT_TRUE(console.scriptDone());
    // The whole record is compared, so a save that touched any other field would fail too.
    auto expected = board.users[2];
    expected.SetAttrib(c.after);
    EXPECT_EQ(board.ReadUser(2).bytes(), expected.bytes()) << int(c.before);
    const auto after = board.Bytes("USERS.BBS");
    // 316 bytes are the two records of 158 bytes before the edited one.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 316, after.begin()));
  }
}

}  // namespace
}  // namespace orv::test

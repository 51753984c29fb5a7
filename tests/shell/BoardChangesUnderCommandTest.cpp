// The board adds or removes users while a command with a pass of its own is
// open: the pass counts what the files hold when it starts and reports what
// it touched, and the viewer comes back within the files' new length.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

constexpr Key kYes{'y', 0x15};

// Another program appends `count` users (and their last-read records).
void AppendUsers(const TestBoard& board, int count) {
  std::vector<std::uint8_t> users = board.Bytes("USERS.BBS"), lastRead = board.Bytes("LASTREAD.BBS");
  for (int i = 0; i < count; ++i) {
    const UserRecord user = TestUser("Board User " + std::to_string(i));
    users.insert(users.end(), user.bytes().begin(), user.bytes().end());
    lastRead.resize(lastRead.size() + LastReadRecord::kSize);
  }
  board.WriteBytes("USERS.BBS", users);
  board.WriteBytes("LASTREAD.BBS", lastRead);
}

// Another program cuts both files to their first record, in place.
void CutToOneUser(const TestBoard& board) {
  std::filesystem::resize_file(board.file("USERS.BBS"), UserRecord::kSize);
  std::filesystem::resize_file(board.file("LASTREAD.BBS"), LastReadRecord::kSize);
}

void ExpectSees(ScriptedConsole& console, const std::string& text) {
  console.Then([text](const Frame& f) { EXPECT_NE(ScreenText(f).find(text), std::string::npos) << ScreenText(f); });
}

TEST(BoardChangesUnderCommand, AGlobalFlagSetTouchesAndLogsTheUsersTheFileHolds) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  console.Then([&](const Frame&) { AppendUsers(board, 5); });
  // Alt-F7: flag A, bit 1, set, Yes.
  for (const Key& k : {Ext(scan::kAltF7), kEnterKey, kEnterKey, Ext(scan::kRight), kEnterKey, kYes}) console.Press(k);
  ExpectSees(console, "Flag (re)set for all users");
  console.Press(kEnterKey);
  ExpectSees(console, "[ User #    0 of 7 ]");
  console.Press(kEscKey);
  RunToExit(board, console);
  for (int n = 0; n < 8; ++n) EXPECT_EQ(board.ReadUser(n).Flag(0) & 1, 1) << "user " << n;
  const std::vector<std::uint8_t> log = board.Bytes("ORV.LOG");
  EXPECT_NE(std::string(log.begin(), log.end()).find("flag A1 set for 8 users"), std::string::npos);
}

TEST(BoardChangesUnderCommand, TheViewerComesBackWithinTheFilesNewLength) {
  const Key kF6 = Ext(scan::kF6), kF10 = Ext(scan::kF10);
  const struct {
    const char* what;
    std::vector<Key> open;   // the command, up to the key it waits for
    std::function<void(const TestBoard&)> change;
    std::vector<Key> close;  // back to the viewer
    const char* counter;     // the viewer's record counter afterwards
  } cases[] = {
      {"F10 menu, cut", {kF10}, CutToOneUser, {Key{'c', 0x2E}, kEnterKey, kEscKey}, "[ User #    0 of 0 ]"},
      {"F6 statistics, cut", {kF6}, CutToOneUser, {kEnterKey, kEnterKey}, "[ User #    0 of 0 ]"},
      {"L list, cut", {Key{'L', 0x26}}, CutToOneUser, {kEnterKey}, "[ User #    0 of 0 ]"},
      {"F6 statistics, grown", {kF6}, [](const TestBoard& b) { AppendUsers(b, 5); }, {kEscKey},
       "[ User #    2 of 7 ]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    board.Write();
    ScriptedConsole console;
    console.Press(Ext(scan::kEnd));
    for (const Key& k : c.open) console.Press(k);
    console.Then([&](const Frame&) { c.change(board); });
    for (const Key& k : c.close) console.Press(k);
    ExpectSees(console, c.counter);
    console.Press(kEscKey);
    RunToExit(board, console);
  }
}

}  // namespace
}  // namespace orv::test

#include "replacement/InPlaceRewrite.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/ScriptedConsole.h"
#include "support/TestBoard.h"

namespace orv::test {
namespace {

void WriteRecordOnDisk(const TestBoard& board, int record, const UserRecord& user) {
  std::fstream file(board.file("USERS.BBS"), std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(static_cast<std::streamoff>(record) * static_cast<std::streamoff>(UserRecord::kSize));
  file.write(reinterpret_cast<const char*>(user.bytes().data()), UserRecord::kSize);
}

// The board writes users while the pass goes through the file: a user
// written after the pass read its block, and one in a block still to come.
// Every user ends up changed, the board's writes kept.
TEST(InPlaceRewrite, ARecordTheBoardWritesMeanwhileKeepsTheBoardsBytes) {
  TestBoard board;
  board.users.clear();
  for (int n = 0; n < 900; ++n) board.users.push_back(TestUser("User " + std::to_string(n)));
  board.Write();
  const UserRecord boardWrote = TestUser("Written by the board", 50);
  ScriptedConsole console;
  Tui ui{console};
  Session s{ui, board.dir(), board.dir()};
  BarProgress bar(ui, ProgressBarPlace{12, 26, 27, 0x07});
  EXPECT_EQ(900, RewriteEveryUser(s, bar, "Test pass", [&](UserRecord& user) {
                   if (user.Name() == "User 5") WriteRecordOnDisk(board, 7, boardWrote);
                   if (user.Name() == "User 6") WriteRecordOnDisk(board, 650, boardWrote);
                   user.SetFlagBit(0, 0, true);
                 }).rewritten);
  std::vector<std::uint8_t> expected;
  for (int n = 0; n < 900; ++n) {
    UserRecord user = n == 7 || n == 650 ? boardWrote : board.users[static_cast<std::size_t>(n)];
    user.SetFlagBit(0, 0, true);
    expected.insert(expected.end(), user.bytes().begin(), user.bytes().end());
  }
  EXPECT_EQ(board.Bytes("USERS.BBS"), expected);
}

}  // namespace
}  // namespace orv::test

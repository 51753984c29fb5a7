#pragma once
// Boards for the whole-file commands: every user and its last-read record
// can be followed through a rewrite, and the files checked record by record
// against the board as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"
#include "support/TestBoard.h"

namespace orv::test {

struct BoardUser {
  std::string name;
  std::uint16_t level = 10;
  std::string lastDate = "12-19-26";  // the day before the scripted console's today
  std::uint8_t attrib = 0;
  std::uint16_t times = 0;
};

// The users, each with a last-read record of its own (entry 1 holds 1000 +
// its record number).
inline void FillBoard(TestBoard& board, const std::vector<BoardUser>& boardUsers) {
  board.users.clear();
  board.lastRead.clear();
  for (const BoardUser& u : boardUsers) {
    UserRecord user = TestUser(u.name, u.level);
    user.SetLastDate(u.lastDate);
    user.SetAttrib(u.attrib);
    user.SetTimes(u.times);
    board.users.push_back(user);
    LastReadRecord lastRead;
    lastRead.SetEntry(1, static_cast<std::uint16_t>(1000 + board.lastRead.size()));
    board.lastRead.push_back(lastRead);
  }
}

// USERS.BBS holds the board's users `order` (their numbers as written), in
// that order, byte for byte, and LASTREAD.BBS their last-read records beside
// them.
inline void ExpectFilesHold(const TestBoard& board, const std::vector<int>& order) {
  std::vector<std::uint8_t> users, lastRead;
  for (const int n : order) {
    const auto& u = board.users[static_cast<std::size_t>(n)].bytes();
    const auto& l = board.lastRead[static_cast<std::size_t>(n)].bytes();
    users.insert(users.end(), u.begin(), u.end());
    lastRead.insert(lastRead.end(), l.begin(), l.end());
  }
  EXPECT_EQ(board.Bytes("USERS.BBS"), users);
  if (board.bbs.ExtendedLastRead()) {
    EXPECT_EQ(board.Bytes("LASTREAD.BBS"), lastRead);
  }
}

inline std::vector<std::string> ReplacementLeftovers(const TestBoard& board) {
  std::vector<std::string> found;
  for (const char* name : {"USERS.ORV", "LASTREAD.ORV", "USERS.RPL"}) {
    if (std::filesystem::exists(board.file(name))) found.emplace_back(name);
  }
  return found;
}

inline Key Letter(char ch) { return Key{static_cast<std::uint8_t>(ch), scan::OfChar(ch)}; }

}  // namespace orv::test

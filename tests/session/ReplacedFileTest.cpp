// Another program puts a new USERS.BBS in place by rename while the viewer
// shows a user: the writes go to the file the name now leads to, never into
// the old one, and a changed record is written only when the sysop says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

constexpr Key kYes{'y', 0x15}, kNo{'n', 0x31};

// The board's file replaced by rename with these bytes; the old file stays
// reachable as OLD-name for the test to look at.
void ReplaceByRename(const TestBoard& board, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_hard_link(board.file(name), board.file("OLD-" + name));
  board.WriteBytes("NEW.TMP", bytes);
  std::filesystem::rename(board.file("NEW.TMP"), board.file(name));
}

std::vector<std::uint8_t> UsersBytes(const std::vector<UserRecord>& users) {
  std::vector<std::uint8_t> bytes;
  for (const UserRecord& u : users) bytes.insert(bytes.end(), u.bytes().begin(), u.bytes().end());
  return bytes;
}

UserRecord UserIn(const std::vector<std::uint8_t>& bytes, int n) {
  UserRecord user;
  std::copy_n(bytes.begin() + n * static_cast<std::ptrdiff_t>(UserRecord::kSize), UserRecord::kSize,
              user.bytes().begin());
  return user;
}

bool AsksAboutTheChange(const Frame& f) {
  return ScreenText(f).find("This user was changed by another program since it was shown.") != std::string::npos;
}

TEST(ReplacedFile, AWriteGoesToTheFileNowThereAndOnlyWhenTheSysopSaysSo) {
  const std::vector<Key> toggle{Ext(scan::AltLetter('D'))};
  const std::vector<Key> editAndSave{Ext(scan::kF2), kCtrlBackspace, Key{'X', 0x2D}, kEscKey, kEnterKey};
  const struct {
    const char* what;
    const std::vector<Key>& command;
    Key answer;
    const char* name;  // user 0 in USERS.BBS afterwards
    std::uint8_t attrib;
  } cases[] = {
      {"Alt-D, No", toggle, kNo, "Replaced Sam", 0},
      {"Alt-D, Yes", toggle, kYes, "Sysop Sam", attrib::kDeleted},
      {"F2 save, No", editAndSave, kNo, "Replaced Sam", 0},
      {"F2 save, Yes", editAndSave, kYes, "X", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    board.Write();
    std::vector<UserRecord> replacement = board.users;
    replacement[0].SetName("Replaced Sam");
    const std::vector<std::uint8_t> oldUsers = board.Bytes("USERS.BBS");
    ScriptedConsole console;
    console.Then([&](const Frame&) { ReplaceByRename(board, "USERS.BBS", UsersBytes(replacement)); });
    for (const Key& k : c.command) console.Press(k);
    console.Then([](const Frame& f) {
      EXPECT_TRUE(AsksAboutTheChange(f));
      // Another name under the number: the sysop is told whose record a Yes overwrites.
      EXPECT_NE(ScreenText(f).find("It now holds another user: Replaced Sam."), std::string::npos);
    });
    console.Press(c.answer);
    // The viewer shows the record as it now is in the file.
    console.Then([&](const Frame& f) { EXPECT_EQ(TextAt(f, 3, 18, 12), (c.name + std::string(12, ' ')).substr(0, 12)); });
    console.Press(kEscKey);
    RunToExit(board, console);
    EXPECT_EQ(board.ReadUser(0).Name(), c.name);
    EXPECT_EQ(board.ReadUser(0).Attrib(), c.attrib);
    EXPECT_EQ(board.Bytes("OLD-USERS.BBS"), oldUsers) << "the replaced file was written";
    const std::vector<std::uint8_t> log = board.Bytes("ORV.LOG");
    // ORV.LOG tells of the write only when it was made.
    EXPECT_EQ(std::string(log.begin(), log.end()).find(" #0 ") != std::string::npos, c.answer.ch == 'y');
  }
}

TEST(ReplacedFile, AWriteToANumberTheNewFileNoLongerHoldsWritesNothing) {
  TestBoard board;
  board.Write();
  const std::vector<UserRecord> replacement{board.users[0], board.users[1]};
  const std::vector<std::uint8_t> oldUsers = board.Bytes("USERS.BBS");
  ScriptedConsole console;
  console.Press(Ext(scan::kEnd));
  console.Then([&](const Frame&) {
    ReplaceByRename(board, "USERS.BBS", UsersBytes(replacement));
    ReplaceByRename(board, "LASTREAD.BBS", std::vector<std::uint8_t>(2 * LastReadRecord::kSize, 0));
  });
  console.Press(Ext(scan::AltLetter('D')));
  console.Then([](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("USERS.BBS was replaced and no longer holds this user: nothing was written."),
              std::string::npos)
        << ScreenText(f);
  });
  console.Press(kEnterKey);
  console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 1, 3, 20), "[ User #    1 of 1 ]"); });
  console.Press(kEscKey);
  RunToExit(board, console);
  EXPECT_EQ(board.Bytes("USERS.BBS"), UsersBytes(replacement));
  EXPECT_EQ(board.Bytes("OLD-USERS.BBS"), oldUsers);
}

TEST(ReplacedFile, AddUserAppendsToTheFilesNowThere) {
  TestBoard board;
  board.Write();
  std::vector<UserRecord> replacement = board.users;
  replacement.push_back(TestUser("Added Elsewhere"));
  ScriptedConsole console;
  console.Then([&](const Frame&) {
    ReplaceByRename(board, "USERS.BBS", UsersBytes(replacement));
    ReplaceByRename(board, "LASTREAD.BBS", std::vector<std::uint8_t>(4 * LastReadRecord::kSize, 0));
  });
  console.Press(Ext(scan::kF8)).Press(kEnterKey);
  console.Then([](const Frame& f) { EXPECT_NE(ScreenText(f).find("[ Editing User record # 4 ]"), std::string::npos); });
  console.Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
  const std::vector<std::uint8_t> users = board.Bytes("USERS.BBS");
  ASSERT_EQ(users.size(), 5 * UserRecord::kSize);
  EXPECT_EQ(UserIn(users, 3).Name(), "Added Elsewhere");
  EXPECT_EQ(UserIn(users, 4).Name(), "Name");
  EXPECT_EQ(board.Bytes("LASTREAD.BBS").size(), 5 * LastReadRecord::kSize);
  EXPECT_EQ(board.Bytes("OLD-USERS.BBS").size(), 3 * UserRecord::kSize);
  EXPECT_EQ(board.Bytes("OLD-LASTREAD.BBS").size(), 3 * LastReadRecord::kSize);
}

}  // namespace
}  // namespace orv::test

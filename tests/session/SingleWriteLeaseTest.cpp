// A toggle's or an F2 save's write beside a board that counts a call of the
// same user at that moment: the record is read again, compared and written
// under the file's lease, so the board's read-and-write of the record waits
// for it and builds on what was written. Neither change is lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Keys.h"
#include "support/PausedRun.h"
#include "support/TestBoard.h"

namespace orv::test {
namespace {

// The board counts a call of the user at record 0: it opens the file (an
// open that waits while another program holds a lease on it), reads the
// record, adds one to the calls and writes it back.
bool CountACall(const TestBoard& board) {
  const int fd = ::open(board.file("USERS.BBS").c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  UserRecord user;
  bool done = ::pread(fd, user.bytes().data(), UserRecord::kSize, 0) == static_cast<ssize_t>(UserRecord::kSize);
  user.SetTimes(static_cast<std::uint16_t>(user.Times() + 1));
  done = done && ::pwrite(fd, user.bytes().data(), UserRecord::kSize, 0) == static_cast<ssize_t>(UserRecord::kSize);
  ::close(fd);
  return done;
}

TEST(SingleWriteLease, TheBoardsCallCountedDuringAWriteIsKept) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  const struct {
    const char* what;
    std::vector<Key> keys;
    const char* name;  // user 0's afterwards
    std::uint8_t attrib;
  } cases[] = {
      {"Alt-D", {Ext(scan::AltLetter('D'))}, "Sysop Sam", attrib::kDeleted},
      {"F2 save", {Ext(scan::kF2), kCtrlBackspace, Key{'X', 0x2D}, kEscKey, kEnterKey}, "X", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    board.users[0].SetTimes(40);
    board.Write();
    PausedRun run(
        board.dir(),
        [&](ScriptedConsole& console) {
          for (const Key& k : c.keys) console.Press(k);
          console.Press(kEscKey);
        },
        "user-record-compared");
    ASSERT_EQ(run.WaitForPause(), "user-record-compared");
    EXPECT_TRUE(CountACall(board));
    run.Resume();
    const int status = run.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const UserRecord user = board.ReadUser(0);
    EXPECT_EQ(user.Name(), c.name);
    EXPECT_EQ(user.Attrib(), c.attrib);
    EXPECT_EQ(user.Times(), 41) << "the board's call";
  }
}

}  // namespace
}  // namespace orv::test

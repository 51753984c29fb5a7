// F8 while the board adds a caller of its own: between add user's count and
// its appends, or between its two appends. Under the files' leases the
// board's appends wait and land behind the new user; without leases each
// record lands at the end as it is then, nothing is overwritten, and when
// the two landed at different numbers a box and ORV.LOG name both.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>

#include "support/BoardChange.h"
#include "support/Keys.h"
#include "support/PausedRun.h"
#include "support/Screens.h"
#include "support/TempDir.h"
#include "support/TestBoard.h"

namespace orv::test {
namespace {

std::string NameAt(const std::vector<std::uint8_t>& users, int n) {
  UserRecord user;
  user.Assign(std::span(users).subspan(static_cast<std::size_t>(n) * UserRecord::kSize, UserRecord::kSize));
  return user.Name();
}

std::uint16_t FirstPointerAt(const std::vector<std::uint8_t>& lastRead, int n) {
  LastReadRecord record;
  std::copy_n(lastRead.begin() + static_cast<std::ptrdiff_t>(n * LastReadRecord::kSize), LastReadRecord::kSize,
              record.bytes().begin());
  return record.Entry(1);
}

std::string TextOf(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = ReadBytes(file);
  return {bytes.begin(), bytes.end()};
}

TEST(AddUserBesideTheBoard, NoRecordIsOverwrittenAndAPairTornApartIsNamed) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  constexpr const char* kCaller = "Caller Who Logged On";
  constexpr std::uint16_t kCallersPointer = 4242, kCopiedPointer = 30;
  const struct {
    const char* what;
    const char* pauseAt;
    bool leases;
    std::vector<std::string> users;           // records 3 and 4 afterwards
    std::vector<std::uint16_t> lastRead;      // their first pointers
    const char* says;                         // after F8, or empty
  } cases[] = {
      {"leased: the board's appends wait for add user's", "add-user-marked", true, {"Name", kCaller},
       {kCopiedPointer, kCallersPointer}, ""},
      {"no lease, the board between the count and the appends", "add-user-marked", false, {kCaller, "Name"},
       {kCallersPointer, kCopiedPointer}, ""},
      {"no lease, the board between the two appends", "add-user-lastread-appended", false, {kCaller, "Name"},
       {kCopiedPointer, kCallersPointer},
       "New user: USERS.BBS #4 but LASTREAD.BBS #3 (another program added one)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    board.bbs.SetExtendedLastRead(true);
    board.lastRead.resize(3);
    board.lastRead[2].SetEntry(1, kCopiedPointer);
    board.Write();
    const TempDir out;
    const std::filesystem::path screen = out / "screen";
    const bool box = *c.says != 0;
    PausedRun::Environment environment;
    if (!c.leases) environment.emplace_back("ORV_FAULT_SWITCH", "no-leases");
    PausedRun run(
        board.dir(),
        [&](ScriptedConsole& console) {
          console.Press(Ext(scan::kF8)).Press(kEnterKey);
          console.Then([screen](const Frame& f) { std::ofstream(screen) << ScreenText(f); });
          if (box) console.Press(kEnterKey);
          console.Press(kEscKey).Press(kEscKey);
        },
        c.pauseAt, environment);
    ASSERT_EQ(run.WaitForPause(), c.pauseAt);
    // The board's new caller: an open that waits while add user holds the leases.
    EXPECT_TRUE((BoardChange{ChangeKind::AppendBoth, {}}.Make(board.dir())));
    run.Resume();
    const int status = run.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::vector<std::uint8_t> users = board.Bytes("USERS.BBS"), lastRead = board.Bytes("LASTREAD.BBS");
    ASSERT_EQ(users.size(), 5 * UserRecord::kSize);
    ASSERT_EQ(lastRead.size(), 5 * LastReadRecord::kSize);
    for (const int n : {0, 1, 2}) EXPECT_EQ(NameAt(users, n), board.users[static_cast<std::size_t>(n)].Name());
    EXPECT_EQ(NameAt(users, 3), c.users[0]);
    EXPECT_EQ(NameAt(users, 4), c.users[1]);
    EXPECT_EQ(FirstPointerAt(lastRead, 3), c.lastRead[0]);
    EXPECT_EQ(FirstPointerAt(lastRead, 4), c.lastRead[1]);
    EXPECT_EQ(TextOf(screen).find(c.says) != std::string::npos, true) << TextOf(screen);
    const std::string log = TextOf(board.file("ORV.LOG"));
    EXPECT_EQ(log.find("#4 added to USERS.BBS, its last-read record as LASTREAD.BBS #3") != std::string::npos, box)
        << log;
    EXPECT_FALSE(std::filesystem::exists(board.file("USERS.ADD")));
  }
}

}  // namespace
}  // namespace orv::test

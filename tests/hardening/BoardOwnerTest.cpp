// A pass run by another account than the board's: a pass that would leave
// the board's account without its access is refused before anything is
// written, and so is one on files this account may not lease (the pass
// could not tell of the board's writes); the new user files keep the board's
// group where this account is a member of it and may lease the files
// (CAP_LEASE), as root may.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "hardening/ChildSession.h"
#include "support/Keys.h"
#include "support/Screens.h"

namespace orv::test::damaged {
namespace {

// The board's account and group, and the ordinary user a session runs as.
constexpr uid_t kBoardAccount = 1;
constexpr gid_t kBoardGroup = 1;
constexpr uid_t kNobody = 65534;
// A group the board's account is no member of.
constexpr gid_t kOtherGroup = 65533;

struct Owner {
  uid_t uid;
  gid_t gid;
  mode_t mode;
  bool operator==(const Owner&) const = default;
};

Owner OwnerOf(const std::filesystem::path& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  return {info.st_uid, info.st_gid, info.st_mode & 07777};
}

// USERS.BBS and LASTREAD.BBS belong to the board's account and the group
// with the mode; anyone may write the other files and the directory.
void GiveBoardAway(const TestBoard& board, gid_t group, mode_t mode) {
  ASSERT_EQ(::chown(board.dir().c_str(), kBoardAccount, kBoardGroup), 0);
  ASSERT_EQ(::chmod(board.dir().c_str(), 0777), 0);
  for (const auto& entry : std::filesystem::directory_iterator(board.dir())) {
    const std::string name = entry.path().filename().string();
    const bool pair = name == "USERS.BBS" || name == "LASTREAD.BBS";
    ASSERT_EQ(::chown(entry.path().c_str(), kBoardAccount, pair ? group : kBoardGroup), 0);
    ASSERT_EQ(::chmod(entry.path().c_str(), pair ? mode : 0666), 0);
  }
}

TEST(BoardOwner, APassKeepsTheBoardsAccessOrIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "files of another account can only be made by a privileged process";
  const struct {
    const char* what;
    gid_t group;
    mode_t mode;
    std::vector<gid_t> groups;
    const char* refusal;  // none: the pass runs
    Owner after;
  } cases[] = {
      {"a member of the board's group may not lease the files", kBoardGroup, 0660, {kBoardGroup},
       "USERS.BBS belongs to another user, so Orvane cannot hold it", {kBoardAccount, kBoardGroup, 0660}},
      {"nor may anyone on files anyone may write", kBoardGroup, 0666, {},
       "USERS.BBS belongs to another user, so Orvane cannot hold it", {kBoardAccount, kBoardGroup, 0666}},
      {"the board's account is no member of the file's group", kOtherGroup, 0660, {kOtherGroup},
       "USERS.BBS belongs to daemon, who would lose", {kBoardAccount, kOtherGroup, 0660}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    board.users.push_back(TestUser("Aaron First", 5));
    board.lastRead.resize(board.users.size());
    board.Write();
    const auto before = board.Bytes("USERS.BBS");
    GiveBoardAway(board, c.group, c.mode);
    std::vector<Step> steps{[](Script& s) { s.console.Press(Ext(scan::kAltF4)).Press(Key{'s', 0x1F}); }};
    if (c.refusal != nullptr) {
      steps.push_back([refusal = std::string(c.refusal)](Script& s) {
        s.console.Then([&s, refusal](const Frame& f) {
          const std::string text = ScreenText(f);
          if (text.find(refusal) == std::string::npos) s.misses.push_back("no notice:\n" + text);
        });
        s.console.Press(kEnterKey);
      });
    }
    steps.push_back([](Script& s) { s.console.Press(kEscKey).Press(kEscKey); });
    const Seen seen = RunInChild(steps, Conditions{.ordinaryUser = true, .groups = c.groups}, board);
    EXPECT_EQ(seen.misses, "");
    EXPECT_EQ(seen.exitCode, 0) << seen.errors;
    EXPECT_EQ(board.Bytes("USERS.BBS") != before, c.refusal == nullptr);
    for (const char* name : {"USERS.BBS", "LASTREAD.BBS"}) EXPECT_EQ(OwnerOf(board.file(name)), c.after) << name;
  }
}

}  // namespace
}  // namespace orv::test::damaged

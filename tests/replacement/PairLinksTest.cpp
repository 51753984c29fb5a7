// A board whose USERS.BBS and LASTREAD.BBS are links: symbolic links into one
// directory are followed there (the links stay and lead to the sorted files,
// and a stopped sort is completed there by the next start); links into two
// directories, and a file with a second name, refuse the pass and say why.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "maint/MaintRun.h"
#include "maintenance/MaintenanceBoard.h"
#include "support/PausedRun.h"
#include "support/StoppedRun.h"

namespace orv::test {
namespace {

// Listed out of level order below the first record, so a sort has to move something: the levels
// run 100, 30, 10, 20.
const std::vector<BoardUser> kBoard = {{"Sysop Sam", 100}, {"Zed", 30}, {"Anne", 10}, {"Bob", 20}};
// Record numbers from before the sort, in the order expected after it. By falling level that is
// 100, 30, 20, 10, so Bob (3) comes ahead of Anne (2).
const std::vector<int> kSorted = {0, 1, 3, 2};
const std::vector<std::string> kSort = {"sort", "--by", "level-name"};

// The extended last-read setting comes before the fill and the write, because the links need a
// LASTREAD.BBS on disk: MoveBehindLinks renames it, and a rename of a missing file throws.
void MakeBoard(TestBoard& board) {
  board.bbs.SetExtendedLastRead(true);
  FillBoard(board, kBoard);
  board.Write();
}

// The file moved to `directory` (beside the board directory) and the board's
// name made a relative link to it, through a second link there.
void MoveBehindLinks(const TestBoard& board, const char* name, const std::string& directory) {
  // The directory is a sibling of the board's, under the same parent. Creating it again for the
  // second file of a pair is no error.
  const std::filesystem::path elsewhere = board.dir().parent_path() / directory;
  std::filesystem::create_directories(elsewhere);
  // The rename has to come first: it frees the board's name, and create_symlink fails on a name
  // that is taken.
  std::filesystem::rename(board.file(name), elsewhere / name);
  std::filesystem::create_symlink(name, elsewhere / (std::string("link-") + name));
  // A relative target is resolved from the directory holding the link, not from the working
  // directory. For USERS.BBS the chain is board/USERS.BBS, then ../directory/link-USERS.BBS, then
  // USERS.BBS beside that second link.
  std::filesystem::create_symlink(std::filesystem::path("..") / directory / (std::string("link-") + name),
                                  board.file(name));
}


TEST(PairLinks, SymbolicLinksIntoOneDirectoryAreSortedThereAndStay) {
  TestBoard board;
  MakeBoard(board);
  // Derived from the board directory's own name, so that boards under one parent do not share it:
  // a board in "b1" gets "b1-files".
  const std::string real = board.dir().filename().string() + "-files";
  MoveBehindLinks(board, "USERS.BBS", real);
  MoveBehindLinks(board, "LASTREAD.BBS", real);
  const MaintRun sort = RunMaintOn(board, kSort);
  EXPECT_EQ(sort.code, 0) << sort.err;
  // is_symlink looks at the name itself without following it, so this fails if the sorted file was
  // put in place of the link.
  for (const char* name : {"USERS.BBS", "LASTREAD.BBS"}) EXPECT_TRUE(std::filesystem::is_symlink(board.file(name)));
  ExpectFilesHold(board, kSorted);
  const std::filesystem::path elsewhere = board.dir().parent_path() / real;
  // Working files are looked for at both ends of the links, since a pass that mixed up the two
  // directories could leave them in either.
  for (const char* name : {"USERS.ORV", "LASTREAD.ORV", "USERS.RPL"}) {
    EXPECT_FALSE(std::filesystem::exists(elsewhere / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(board.file(name))) << name;
  }
  EXPECT_EQ(RunMaintOn(board, {"check"}).code, 0);
}

TEST(PairLinks, ASortStoppedBehindTheLinksIsCompletedThereAtTheNextStart) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  TestBoard board;
  MakeBoard(board);
  const std::string real = board.dir().filename().string() + "-files";
  MoveBehindLinks(board, "USERS.BBS", real);
  MoveBehindLinks(board, "LASTREAD.BBS", real);
  // The stop falls between the two replacements: USERS.BBS is already the sorted one and
  // LASTREAD.BBS still the old one, so the records of the two do not match until the start below
  // completes the pair.
  ASSERT_TRUE(StoppedBy(RunStoppedAt(board, "users-bbs-replaced", {Ext(scan::kAltF4), Letter('s')})));
  // The check runs before the start and only reports. The completion message expected below shows
  // that it left the replacement for start-up to finish.
  const MaintRun check = RunMaintOn(board, {"check"});
  EXPECT_NE(check.out.find("replacement marker left by a stop (start-up completes the replacement it names)"),
            std::string::npos) << check.out;
  ScriptedConsole console;
  console.Then([](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("Interrupted replacement of USERS.BBS and LASTREAD.BBS completed"), std::string::npos)
        << ScreenText(f);
  });
  // Enter leaves the start-up message and Esc then ends the program.
  console.Press(kEnterKey).Press(kEscKey);
  RunToExit(board, console);
  ExpectFilesHold(board, kSorted);
  for (const char* name : {"USERS.BBS", "LASTREAD.BBS"}) EXPECT_TRUE(std::filesystem::is_symlink(board.file(name)));
  EXPECT_FALSE(std::filesystem::exists(board.dir().parent_path() / real / "USERS.RPL"));
}

// The sort's lock is taken where its files are: a check of the board
// beside it sees it there.
TEST(PairLinks, ACheckBesideASortBehindTheLinksLeavesItAlone) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  TestBoard board;
  MakeBoard(board);
  const std::string real = board.dir().filename().string() + "-files";
  MoveBehindLinks(board, "USERS.BBS", real);
  MoveBehindLinks(board, "LASTREAD.BBS", real);
  // The two Esc presses are there for after the pause: once resumed, the sort finishes and the
  // program leaves by itself.
  PausedRun sort(board.dir(),
                 [](ScriptedConsole& c) { c.Press(Ext(scan::kAltF4)).Press(Letter('s')).Press(kEscKey).Press(kEscKey); },
                 "users-orv-written");
  // Waiting for the pause puts the check in the middle of the sort; without it the check could run
  // before the sort began or after it ended.
  ASSERT_EQ(sort.WaitForPause(), "users-orv-written");
  EXPECT_EQ(RunMaintOn(board, {"check"}).code, 75);
  // Resume has to come before Wait, which would otherwise wait on a run that is still paused.
  sort.Resume();
  const int status = sort.Wait();
  // WEXITSTATUS means something only for a process that exited by itself, hence WIFEXITED first.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ExpectFilesHold(board, kSorted);
}

TEST(PairLinks, LinksTheSortCannotFollowRefuseIt) {
  const struct {
    const char* what;
    std::function<void(const TestBoard&)> make;
    std::vector<std::string> said;  // fragments of stderr
  } cases[] = {
      {"a hard link in another directory",
       [](const TestBoard& board) {
         const std::filesystem::path copy = board.dir().parent_path() / (board.dir().filename().string() + "-copy");
         std::filesystem::create_directories(copy);
         // Both names now lead to one file. Replacing the board's name would leave the copy on the
         // old contents.
         std::filesystem::create_hard_link(board.file("USERS.BBS"), copy / "USERS.BBS");
       },
       {"USERS.BBS has another name too (a hard link), which would keep the old file after the pass. "
        "Nothing was changed."}},
      {"links into two directories",
       [](const TestBoard& board) {
         // The expected "-one/USERS.BBS" would not match "-one/link-USERS.BBS", so the message
         // must name the file at the end of the chain and not the link halfway.
         MoveBehindLinks(board, "USERS.BBS", board.dir().filename().string() + "-one");
         MoveBehindLinks(board, "LASTREAD.BBS", board.dir().filename().string() + "-two");
       },
       {"USERS.BBS and LASTREAD.BBS lie in different directories:", "-one/USERS.BBS", "-two/LASTREAD.BBS",
        "A pass replaces the two side by side only. Nothing was changed."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    MakeBoard(board);
    c.make(board);
    // Taken after the links are made and before the sort, so a difference can come only from the
    // pass.
    const std::vector<std::uint8_t> before = board.Bytes("USERS.BBS");
    const MaintRun sort = RunMaintOn(board, kSort);
    EXPECT_EQ(sort.code, 75);
    for (const std::string& fragment : c.said) EXPECT_NE(sort.err.find(fragment), std::string::npos) << sort.err;
    EXPECT_EQ(board.Bytes("USERS.BBS"), before);
    EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace orv::test

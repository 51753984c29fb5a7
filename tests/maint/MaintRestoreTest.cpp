// orv-maint restore: each pack and sort keeps the pair it replaced, and a
// restore puts it back byte for byte (the current pair kept in turn); it
// refuses over the board's later changes unless forced; a stop at any step
// is completed or undone by the next start; backups = 0 keeps nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "hardening/ChildSession.h"
#include "maint/MaintPasses.h"
#include "maint/MaintRun.h"
#include "maintenance/MaintenanceBoard.h"
#include "replacement/PairFiles.h"

namespace orv::test {
namespace {

struct Pair {
  std::vector<std::uint8_t> users, lastRead;
  bool operator==(const Pair&) const = default;
};

Pair PairOf(const TestBoard& board) { return {board.Bytes("USERS.BBS"), board.Bytes("LASTREAD.BBS")}; }

void MakeBoard(TestBoard& board) {
  FillBoard(board, {{"Sysop Sam", 100}, {"Zed", 30, "12-19-26", attrib::kDeleted}, {"Anne", 10}, {"Bob", 20}});
  board.Write();
}

void WriteIni(const TestBoard& board, const std::string& text) { std::ofstream(board.file("ORV.INI")) << text; }

// The board's own write into a record of USERS.BBS where it stands.
void BoardRenames(const TestBoard& board, int record, const std::string& name) {
  std::fstream file(board.file("USERS.BBS"), std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(record * static_cast<long>(UserRecord::kSize));
  const char length = static_cast<char>(name.size());
  file.write(&length, 1);
  file.write(name.data(), static_cast<std::streamsize>(name.size()));
}

bool Exists(const TestBoard& board, const char* name) { return std::filesystem::exists(board.file(name)); }

const std::vector<std::vector<std::string>> kPasses = {
    {"pack", "--deleted"}, {"sort", "--by", "level-name"}, {"pack", "--level", "10"}};

// Every pass then as many restores: the pair as before each pass, in turn.
TEST(MaintRestore, EachRestorePutsBackThePairBeforeThePassItUndoes) {
  TestBoard board;
  MakeBoard(board);
  WriteIni(board, "backups = 3\n");
  std::vector<Pair> before;
  for (const auto& pass : kPasses) {
    before.push_back(PairOf(board));
    ASSERT_EQ(RunMaintOn(board, pass).code, 0);
  }
  // The oldest generation is the pair before the first pass; each restore
  // takes its generation out and keeps the current pair as generation 1, so
  // that the oldest is then the pair before the next pass.
  const std::string oldest = std::to_string(kPasses.size());
  for (const Pair& expected : before) {
    const MaintRun run = RunMaintOn(board, {"restore", "--generation", oldest});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(PairOf(board), expected);
    EXPECT_EQ(run.out, "restore (generation " + oldest + "): " + std::to_string(expected.users.size() / UserRecord::kSize) +
                           " records put back\n");
  }
  // The last restore undone in turn.
  ASSERT_EQ(RunMaintOn(board, {"restore"}).code, 0);
  EXPECT_EQ(PairOf(board), before[1]);
}

TEST(MaintRestore, TwoPassesThenTwoRestoresOfTheLastPassComeBackToTheStart) {
  TestBoard board;
  MakeBoard(board);
  const Pair start = PairOf(board);
  ASSERT_EQ(RunMaintOn(board, {"pack", "--deleted"}).code, 0);
  const Pair packed = PairOf(board);
  ASSERT_EQ(RunMaintOn(board, {"sort", "--by", "calls-name"}).code, 0);
  ASSERT_EQ(RunMaintOn(board, {"restore"}).code, 0);
  EXPECT_EQ(PairOf(board), packed);
  ASSERT_EQ(RunMaintOn(board, {"restore", "--generation", "2"}).code, 0);
  EXPECT_EQ(PairOf(board), start);
  const std::vector<std::uint8_t> bytes = board.Bytes("ORV.LOG");
  const std::string log(bytes.begin(), bytes.end());
  EXPECT_NE(log.find("Pack removed record #1: Zed"), std::string::npos) << log;
  EXPECT_NE(log.find("Restore of generation 1 (before Sort (times called, name)"), std::string::npos) << log;
  EXPECT_NE(log.find("Restore of generation 2 (before Pack (marked users)"), std::string::npos) << log;
}

TEST(MaintRestore, RefusesOverTheBoardsLaterChangeNamingTheUsersAndForceRestores) {
  TestBoard board;
  MakeBoard(board);
  const Pair start = PairOf(board);
  ASSERT_EQ(RunMaintOn(board, {"sort", "--by", "level-name"}).code, 0);
  BoardRenames(board, 2, "Carl");
  const Pair changed = PairOf(board);
  const MaintRun refused = RunMaintOn(board, {"restore"});
  EXPECT_EQ(refused.code, kExitRefused);
  EXPECT_NE(refused.err.find("1 user differs from what the pass wrote: #2 Carl."), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("run: orv-maint restore --force"), std::string::npos) << refused.err;
  EXPECT_EQ(PairOf(board), changed);
  EXPECT_EQ(RunMaintOn(board, {"restore", "--dry-run"}).code, kExitRefused);
  const MaintRun forced = RunMaintOn(board, {"restore", "--force"});
  ASSERT_EQ(forced.code, 0) << forced.err;
  EXPECT_EQ(PairOf(board), start);
  // The changed pair is kept in turn.
  ASSERT_EQ(RunMaintOn(board, {"restore"}).code, 0);
  EXPECT_EQ(PairOf(board), changed);
}

TEST(MaintRestore, CheckListsTheGenerationsAsNoProblem) {
  TestBoard board;
  MakeBoard(board);
  ASSERT_EQ(RunMaintOn(board, {"pack", "--deleted"}).code, 0);
  const MaintRun check = RunMaintOn(board, {"check"});
  EXPECT_EQ(check.code, 0) << check.out;
  EXPECT_TRUE(check.out.starts_with("kept: generation 1: USERS.BK1 LASTREAD.BK1 PASS.BK1, the pair before Pack (marked "
                                    "users): 1 of 4 records removed, on "))
      << check.out;
}

// Start-up's settling takes the generations for no leftovers: beside a
// stopped pass's new files, which it removes, they stay as they are.
TEST(MaintRestore, StartUpLeavesTheGenerations) {
  TestBoard board;
  MakeBoard(board);
  ASSERT_EQ(RunMaintOn(board, {"pack", "--deleted"}).code, 0);
  const std::vector<std::uint8_t> kept = board.Bytes("USERS.BK1"), record = board.Bytes("PASS.BK1");
  board.WriteBytes("USERS.ORV", board.Bytes("USERS.BBS"));
  board.WriteBytes("LASTREAD.ORV", board.Bytes("LASTREAD.BBS"));
  ScriptedConsole console;
  // The notice of the files removed, then the viewer.
  console.Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
  EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
  EXPECT_EQ(board.Bytes("USERS.BK1"), kept);
  EXPECT_EQ(board.Bytes("PASS.BK1"), record);
  EXPECT_TRUE(Exists(board, "LASTREAD.BK1"));
}

TEST(MaintRestore, BackupsZeroKeepsNothingAndRestoreSaysSo) {
  TestBoard board;
  MakeBoard(board);
  ASSERT_EQ(RunMaintOn(board, {"pack", "--deleted"}).code, 0);
  ASSERT_TRUE(Exists(board, "USERS.BK1"));
  WriteIni(board, "backups = 0\n");
  ASSERT_EQ(RunMaintOn(board, {"sort", "--by", "level-name"}).code, 0);
  for (const char* name : {"USERS.BK1", "LASTREAD.BK1", "PASS.BK1", "USERS.BK2", "USERS.ORV", "LASTREAD.ORV"}) {
    EXPECT_FALSE(Exists(board, name)) << name;
  }
  const MaintRun run = RunMaintOn(board, {"restore"});
  EXPECT_EQ(run.code, kExitRefused);
  EXPECT_EQ(run.err, "orv-maint: No generation 1 of USERS.BBS is kept (USERS.BK1). Nothing was changed.\n");
}

TEST(MaintRestore, AGenerationKeepsTheBoardFilesOwnerAndMode) {
  TestBoard board;
  MakeBoard(board);
  for (const char* name : {"USERS.BBS", "LASTREAD.BBS"}) ASSERT_EQ(::chmod(board.file(name).c_str(), 0640), 0);
  ASSERT_EQ(RunMaintOn(board, {"sort", "--by", "level-name"}).code, 0);
  for (const char* name : {"USERS.BK1", "LASTREAD.BK1", "PASS.BK1"}) {
    struct stat st {};
    ASSERT_EQ(::stat(board.file(name).c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_mode & 07777, 0640U) << name;
    EXPECT_EQ(st.st_uid, ::getuid()) << name;
    EXPECT_EQ(st.st_nlink, 1U) << name;
  }
}

TEST(MaintRestore, AGenerationWithoutUsersIsRefused) {
  TestBoard board;
  MakeBoard(board);
  ASSERT_EQ(RunMaintOn(board, {"sort", "--by", "level-name"}).code, 0);
  const Pair sorted = PairOf(board);
  board.WriteBytes("USERS.BK1", {});
  board.WriteBytes("LASTREAD.BK1", {});
  const MaintRun run = RunMaintOn(board, {"restore"});
  EXPECT_EQ(run.code, kExitRefused);
  EXPECT_EQ(run.err, "orv-maint: USERS.BK1 holds no user. Nothing was changed.\n");
  EXPECT_EQ(PairOf(board), sorted);
}

// Where the file system cannot exchange, the old files are linked to the
// generation's names before the renames that would destroy them.
TEST(MaintRestore, WithoutTheExchangeTheOldPairIsLinkedIntoItsGeneration) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  TestBoard board;
  MakeBoard(board);
  const Pair start = PairOf(board);
  ::setenv("ORV_FAULT_SWITCH", "no-exchange", 1);
  const MaintRun sort = RunMaintOn(board, {"sort", "--by", "level-name"});
  ::unsetenv("ORV_FAULT_SWITCH");
  ASSERT_EQ(sort.code, 0) << sort.err;
  EXPECT_EQ(board.Bytes("USERS.BK1"), start.users);
  EXPECT_EQ(board.Bytes("LASTREAD.BK1"), start.lastRead);
  ASSERT_EQ(RunMaintOn(board, {"restore"}).code, 0);
  EXPECT_EQ(PairOf(board), start);
}

// orv-maint restore killed at the step; the wait status.
int RestoreKilledAt(const TestBoard& board, const char* step) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("ORV_FAULT_AT", step, 1);
    ::setenv("ORV_FAULT_SIGNAL", std::to_string(SIGKILL).c_str(), 1);
    RunMaintOn(board, {"restore"});
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

struct StopRow {
  const char* step;
  bool restored;  // the next start completes the restore; otherwise nothing of it happened
};

class MaintRestoreStop : public ::testing::TestWithParam<StopRow> {};

TEST_P(MaintRestoreStop, TheNextStartCompletesOrUndoesIt) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  const StopRow& row = GetParam();
  TestBoard board;
  MakeBoard(board);
  const Pair start = PairOf(board);
  ASSERT_EQ(RunMaintOn(board, {"sort", "--by", "level-name"}).code, 0);
  const Pair sorted = PairOf(board);
  const int status = RestoreKilledAt(board, row.step);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << row.step;
  // A pass that writes settles the board first; flag changes every user alike.
  const MaintRun next = RunMaintOn(board, {"flag", "--set", "A1"});
  ASSERT_EQ(next.code, 0) << next.err;
  TestBoard twin;
  MakeBoard(twin);
  twin.WriteBytes("USERS.BBS", row.restored ? start.users : sorted.users);
  twin.WriteBytes("LASTREAD.BBS", row.restored ? start.lastRead : sorted.lastRead);
  ASSERT_EQ(RunMaintOn(twin, {"flag", "--set", "A1"}).code, 0);
  EXPECT_EQ(PairOf(board), PairOf(twin)) << row.step;
  EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{}) << row.step;
  EXPECT_EQ(RunMaintOn(board, {"check"}).code, 0) << row.step;
}

INSTANTIATE_TEST_SUITE_P(Steps, MaintRestoreStop,
                         ::testing::Values(StopRow{"users-orv-written", false}, StopRow{kCheckedStep, false},
                                           StopRow{kMarkedStep, true}, StopRow{"users-bbs-replaced", true},
                                           StopRow{"lastread-bbs-replaced", true}, StopRow{"generations-moved", true},
                                           StopRow{"generation-kept", true}),
                         [](const auto& param) {
                           std::string name = param.param.step;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace orv::test

// Ctrl-C (SIGINT) stops orv-maint as a stop stops orv: a pack or sort that
// has written its marker goes on to put its files in place first (only
// SIGKILL cuts it off there, and the next orv-maint completes it), and an
// in-place pass ends at the block it was writing, with its ORV.LOG line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <sstream>

#include "maint/MaintRun.h"
#include "maintenance/MaintenanceBoard.h"
#include "replacement/PairFiles.h"

namespace orv::test {
namespace {

// orv-maint in a child process that raises the signal at the step; the wait status.
int RunMaintStoppedAt(const TestBoard& board, const char* step, const std::vector<std::string>& arguments,
                      int signal = SIGINT) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("ORV_FAULT_AT", step, 1);
    ::setenv("ORV_FAULT_SIGNAL", std::to_string(signal).c_str(), 1);
    RunMaintOn(board, arguments);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

bool StoppedBySigint(int status, int signal = SIGINT) { return WIFSIGNALED(status) && WTERMSIG(status) == signal; }

void MakeBoard(TestBoard& board) {
  FillBoard(board, {{"Sysop Sam", 100}, {"Zed", 30}, {"Anne", 10}, {"Bob", 20}});
  board.Write();
}

TEST(MaintStop, ASortCutOffAfterItsMarkerIsCompletedByTheNextRun) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  TestBoard board, twin;
  MakeBoard(board);
  MakeBoard(twin);
  ASSERT_EQ(RunMaintOn(twin, {"sort", "--by", "level-name"}).code, 0);
  ASSERT_TRUE(StoppedBySigint(RunMaintStoppedAt(board, kMarkedStep, {"sort", "--by", "level-name"}, SIGKILL), SIGKILL));
  const MaintRun check = RunMaintOn(board, {"check"});
  EXPECT_EQ(check.code, kExitDataError);
  EXPECT_NE(check.out.find("USERS.RPL: replacement marker left by a stop (start-up completes the replacement it names)"),
            std::string::npos) << check.out;
  const MaintRun next = RunMaintOn(board, {"flag", "--set", "A1"});
  EXPECT_EQ(next.code, 0) << next.err;
  EXPECT_EQ(next.err, "orv-maint: Interrupted replacement of USERS.BBS and LASTREAD.BBS completed\n");
  ASSERT_EQ(RunMaintOn(twin, {"flag", "--set", "A1"}).code, 0);
  EXPECT_EQ(board.Bytes("USERS.BBS"), twin.Bytes("USERS.BBS"));
  EXPECT_EQ(board.Bytes("LASTREAD.BBS"), twin.Bytes("LASTREAD.BBS"));
  EXPECT_EQ(RunMaintOn(board, {"check"}).code, 0);
}

TEST(MaintStop, CtrlCAfterTheMarkerWaitsUntilTheSortsFilesAreInPlace) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  for (const char* step : {kMarkedStep, "users-bbs-replaced", "lastread-bbs-replaced"}) {
    SCOPED_TRACE(step);
    TestBoard board, twin;
    MakeBoard(board);
    MakeBoard(twin);
    ASSERT_EQ(RunMaintOn(twin, {"sort", "--by", "level-name"}).code, 0);
    ASSERT_TRUE(StoppedBySigint(RunMaintStoppedAt(board, step, {"sort", "--by", "level-name"})));
    EXPECT_EQ(board.Bytes("USERS.BBS"), twin.Bytes("USERS.BBS"));
    EXPECT_EQ(board.Bytes("LASTREAD.BBS"), twin.Bytes("LASTREAD.BBS"));
    EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
    const auto log = board.Bytes("ORV.LOG");
    EXPECT_NE(std::string(log.begin(), log.end()).find("Sort (security level, name): 4 records in the new order"),
              std::string::npos) << std::string(log.begin(), log.end());
  }
}

TEST(MaintStop, AnInPlacePassEndsAtItsBlockAndSaysSoInTheLog) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  TestBoard board;
  MakeBoard(board);
  ASSERT_TRUE(StoppedBySigint(RunMaintStoppedAt(board, "in-place-block-written", {"transfer-totals"})));
  const auto log = board.Bytes("ORV.LOG");
  EXPECT_NE(std::string(log.begin(), log.end())
                .find("Insert UL & DL: transfer totals put into the phone fields: stopped by SIGINT after 4 of 4 records"),
            std::string::npos);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(board.ReadUser(n).DataPhone(), "UL:     0 Kb");
}

}  // namespace
}  // namespace orv::test

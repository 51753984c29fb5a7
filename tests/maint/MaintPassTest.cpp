// Every orv-maint pass against the full-screen pass on the same board: the
// same USERS.BBS and LASTREAD.BBS bytes and the same ORV.LOG line, with one
// summary line on stdout; a dry run lists the users and writes nothing; a
// stopped replacement is completed before the pass.
#include <gtest/gtest.h>

#include <sstream>

#include "maint/MaintPasses.h"
#include "maint/MaintProgram.h"
#include "maint/MaintRun.h"
#include "maintenance/MaintenanceBoard.h"
#include "maintenance/PairFiles.h"
#include "session/AdditionMarker.h"
#include "session/OwnFileNames.h"

namespace orv::test {
namespace {

constexpr Key kYes{'y', 0x15};
const Key kDown = Ext(scan::kDown), kRight = Ext(scan::kRight), kEnd = Ext(scan::kEnd);

// Last calls long before any day the tests run on, so that the days pass
// and the last-call order do not depend on the clock.
const std::vector<BoardUser> kBoard = {
    {"Sysop Sam", 32000, "01-01-99", 0, 40},          {"Marked Mary", 10, "03-01-98", attrib::kDeleted, 7},
    {"Kept Karl", 10, "02-01-98", attrib::kDeleted | attrib::kNoKill, 7},
    {"Ola Nordmann", 20, "05-05-97", 0, 3},            {"Kari Hansen", 5, "07-07-96", 0, 12},
    {"Level Zero", 0, "01-02-95", 0, 3},               {"Anne Berg", 20, "05-05-97", 0, 12}};

struct Row {
  const char* name;
  std::vector<Key> keys;  // orv: the command, from the viewer back to its exit
  std::vector<std::string> arguments;
  std::string summary;
};

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"pack_deleted", {Ext(scan::kF7), Letter('m'), kEnterKey, kEnterKey, kEscKey, kEscKey}, {"pack", "--deleted"},
       "pack (marked users): 1 of 7 records removed\n"},
      {"pack_level",
       {Ext(scan::kF7), Letter('p'), Letter('1'), Letter('0'), kEnterKey, kEnterKey, kEnterKey, kEscKey, kEscKey},
       {"pack", "--level", "10"},
       "pack (level 10 and below): 3 of 7 records removed\n"},
      {"pack_days",
       {Ext(scan::kF7), Letter('t'), Letter('9'), Letter('0'), Letter('0'), Letter('0'), kEnterKey, kEnterKey,
        kEnterKey, kEscKey, kEscKey},
       {"pack", "--days", "9000"},
       "pack (absent 9000 days or more): 6 of 7 records removed\n"},
      {"sort_level_name", {Ext(scan::kAltF4), kEnterKey, kEscKey, kEscKey}, {"sort", "--by", "level-name"},
       "sort (security level, name): 7 records in the new order\n"},
      {"sort_calls_name", {Ext(scan::kAltF4), kDown, kEnterKey, kEscKey, kEscKey}, {"sort", "--by", "calls-name"},
       "sort (times called, name): 7 records in the new order\n"},
      {"sort_lastcall_name", {Ext(scan::kAltF4), kDown, kDown, kEnterKey, kEscKey, kEscKey},
       {"sort", "--by", "lastcall-name"}, "sort (last call, name): 7 records in the new order\n"},
      {"sort_calls_lastcall", {Ext(scan::kAltF4), kDown, kDown, kDown, kEnterKey, kEscKey, kEscKey},
       {"sort", "--by", "calls-lastcall"}, "sort (times called, last call): 7 records in the new order\n"},
      {"flag_set_a1", {Ext(scan::kAltF7), kEnterKey, kEnterKey, kRight, kEnterKey, kYes, kEnterKey, kEscKey},
       {"flag", "--set", "A1"}, "flag A1 set for 7 users\n"},
      {"flag_clear_d8", {Ext(scan::kAltF7), kEnd, kEnterKey, kEnd, kEnterKey, kEnterKey, kYes, kEnterKey, kEscKey},
       {"flag", "--clear", "d8"}, "flag D8 cleared for 7 users\n"},
      {"transfer_totals", {Ext(scan::kAltF6), kYes, kEnterKey, kEscKey}, {"transfer-totals"},
       "transfer-totals: upload and download totals put into the phone fields of 7 users\n"},
  };
  return rows;
}

void MakeBoard(TestBoard& board) {
  FillBoard(board, kBoard);
  for (std::size_t n = 0; n < board.users.size(); ++n) {
    board.users[n].SetFlag(0, static_cast<std::uint8_t>(0x30 + n));
    board.users[n].SetFlag(3, static_cast<std::uint8_t>(0xF0 - n));
    board.users[n].SetUpK(static_cast<std::uint16_t>(100 * n));
    board.users[n].SetDownK(static_cast<std::uint16_t>(7 * n));
  }
  board.Write();
}

// ORV.LOG's lines without their time stamps.
std::vector<std::string> LogLines(const TestBoard& board) {
  const auto bytes = board.Bytes("ORV.LOG");
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find("  ") + 2));
  return lines;
}

class MaintPassTable : public ::testing::TestWithParam<std::size_t> {};

TEST_P(MaintPassTable, GivesTheFullScreenPassesBytesAndLogLine) {
  const Row& row = Rows()[GetParam()];
  TestBoard screen, maint;
  MakeBoard(screen);
  MakeBoard(maint);
  ScriptedConsole console;
  for (const Key& k : row.keys) console.Press(k);
  RunToExit(screen, console);
  const MaintRun run = RunMaintOn(maint, row.arguments);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, row.summary);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(maint.Bytes("USERS.BBS"), std::vector<std::uint8_t>(screen.users.size() * UserRecord::kSize));
  EXPECT_EQ(maint.Bytes("USERS.BBS"), screen.Bytes("USERS.BBS"));
  EXPECT_EQ(maint.Bytes("LASTREAD.BBS"), screen.Bytes("LASTREAD.BBS"));
  EXPECT_EQ(LogLines(maint), LogLines(screen));
  EXPECT_EQ(LogLines(maint).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Passes, MaintPassTable, ::testing::Range<std::size_t>(0, Rows().size()),
                         [](const auto& param) { return std::string(Rows()[param.param].name); });

TEST(MaintPack, DryRunListsTheUsersAndWritesNothing) {
  TestBoard board;
  MakeBoard(board);
  const auto users = board.Bytes("USERS.BBS"), lastRead = board.Bytes("LASTREAD.BBS");
  const MaintRun run = RunMaintOn(board, {"pack", "--level", "10", "--dry-run"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "1: Marked Mary\n4: Kari Hansen\n5: Level Zero\n"
            "pack (level 10 and below), dry run: 3 of 7 records would be removed\n");
  EXPECT_EQ(board.Bytes("USERS.BBS"), users);
  EXPECT_EQ(board.Bytes("LASTREAD.BBS"), lastRead);
  EXPECT_FALSE(std::filesystem::exists(board.file("ORV.LOG")));
}

TEST(MaintPack, OneThatWouldRemoveEveryUserIsRefused) {
  TestBoard board;
  FillBoard(board, {{"Sysop Sam", 10}, {"Ola Nordmann", 10}});
  board.Write();
  const auto users = board.Bytes("USERS.BBS");
  for (const bool dryRun : {false, true}) {
    std::vector<std::string> arguments{"pack", "--level", "10"};
    if (dryRun) arguments.push_back("--dry-run");
    const MaintRun run = RunMaintOn(board, arguments);
    EXPECT_EQ(run.code, kExitRefused);
    EXPECT_EQ(run.err, "orv-maint: This would remove every user and leave an empty user file. Nothing was changed.\n");
    EXPECT_EQ(board.Bytes("USERS.BBS"), users);
  }
}

TEST(MaintPasses, CompleteAStoppedReplacementFirstAsStartUpDoes) {
  TestBoard board;
  MakeBoard(board);
  board.WriteBytes(kNewUsersFile, board.Bytes("USERS.BBS"));
  const MaintRun run = RunMaintOn(board, {"transfer-totals"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.err, "orv-maint: Removed USERS.ORV left by a stopped pack or sort\n");
  EXPECT_FALSE(std::filesystem::exists(board.file(kNewUsersFile)));
}

TEST(MaintPasses, SayOnStderrWhatOrvSaysInAMessageBox) {
  TestBoard board;
  MakeBoard(board);
  // A stopped F8 addition: its marker, and LASTREAD.BBS one record (a copy
  // of the last) longer.
  auto lastRead = board.Bytes("LASTREAD.BBS");
  AdditionMarker marker{board.Bytes("USERS.BBS").size(), UserRecord{}, lastRead.size(), LastReadRecord{}};
  std::copy(lastRead.end() - LastReadRecord::kSize, lastRead.end(), marker.lastRead.bytes().begin());
  lastRead.insert(lastRead.end(), lastRead.end() - LastReadRecord::kSize, lastRead.end());
  board.WriteBytes("LASTREAD.BBS", lastRead);
  board.WriteBytes(kAdditionMarker, MarkerBytes(marker));
  std::filesystem::create_directory(board.file("ORV.LOG"));
  const MaintRun run = RunMaintOn(board, {"flag", "--set", "C2"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.err.substr(0, run.err.find('\n', run.err.find('\n') + 1) + 1),
            "orv-maint: Removed LASTREAD.BBS record #7, left by a stopped add user\n"
            "orv-maint: The audit log ORV.LOG cannot be written: Is a directory\n");
  EXPECT_EQ(board.Bytes("LASTREAD.BBS").size(), 7 * LastReadRecord::kSize);
}

TEST(MaintPasses, WrongArgumentsAreUsageErrors) {
  TestBoard board;
  MakeBoard(board);
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"pack"},
                                             {"pack", "--deleted", "--level", "3"},
                                             {"pack", "--level", "65536"},
                                             {"pack", "--days", "x"},
                                             {"sort"},
                                             {"sort", "--by", "name"},
                                             {"flag", "--set", "E1"},
                                             {"flag", "--toggle", "A1"},
                                             {"transfer-totals", "now"},
                                             {"--board"},
                                             {}}) {
    const MaintRun run = RunMaintOn(board, arguments);
    EXPECT_EQ(run.code, kExitUsage) << testing::PrintToString(arguments);
    EXPECT_NE(run.err.find("\nusage: orv-maint"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(board.file("ORV.LOG")));
}

TEST(MaintPasses, TheBoardsOwnFailureEndsWithOrvsNumberAndMessage) {
  TestBoard board;
  MakeBoard(board);
  board.Remove("SYSINFO.BBS");
  const MaintRun run = RunMaintOn(board, {"sort", "--by", "level-name"});
  EXPECT_EQ(run.code, 10);
  EXPECT_EQ(run.err.rfind("Error #10: ", 0), 0u) << run.err;
}

TEST(MaintPasses, APairOutOfStepIsCountedAgainThenRefusedNamingBothCounts) {
  // The board between its two appends, for longer than orv-maint waits.
  for (const char* command : {"sort", "flag"}) {
    SCOPED_TRACE(command);
    TestBoard board;
    MakeBoard(board);
    board.WriteBytes("LASTREAD.BBS", std::vector<std::uint8_t>(6 * LastReadRecord::kSize, 0));
    const auto users = board.Bytes("USERS.BBS");
    const MaintRun run = RunMaintOn(board, std::string(command) == "sort"
                                               ? std::vector<std::string>{"sort", "--by", "level-name"}
                                               : std::vector<std::string>{"flag", "--set", "A1"});
    EXPECT_EQ(run.code, kExitRefused);
    EXPECT_EQ(run.err, "orv-maint: USERS.BBS holds 7 records, LASTREAD.BBS 6: not run, try again\n");
    EXPECT_EQ(board.Bytes("USERS.BBS"), users);
  }
}

}  // namespace
}  // namespace orv::test

// Every orv-maint pass against the full-screen pass on the same board: the
// same USERS.BBS and LASTREAD.BBS bytes and the same ORV.LOG line, with one
// summary line on stdout; a dry run lists the users and writes nothing; a
// stopped replacement is completed before the pass.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "hardening/ChildSession.h"
#include "maint/MaintPasses.h"
#include "maint/MaintProgram.h"
#include "maint/MaintRun.h"
#include "maintenance/MaintenanceBoard.h"
#include "replacement/PairFiles.h"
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

// One pass described twice, as keys for the full-screen program and as arguments for orv-maint.
// Both must do the same work, or the comparison of the two boards fails.
struct Row {
  const char* name;
  std::vector<Key> keys;  // orv: the command, from the viewer back to its exit
  std::vector<std::string> arguments;
  // The whole of stdout. For a pack, the test also reads the number of removed users from it.
  std::string summary;
};

// The empty-file test below runs each of these commands again with --dry-run added, so a row's
// command has to accept that option. In the packs Kept Karl stays because of kNoKill: marked users
// leaves only Marked Mary to remove, level 10 takes Mary, Kari Hansen and Level Zero, and 9000
// days takes all the others, Sysop Sam in record 0 included.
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

// Gives each record its own flags and totals, so that a pass which mixes up records changes the
// bytes compared.
void MakeBoard(TestBoard& board) {
  FillBoard(board, kBoard);
  for (std::size_t n = 0; n < board.users.size(); ++n) {
    // The lowest bit of 0x30 + n is flag A1, so it is set for the odd records 1, 3 and 5 and clear
    // for 0, 2, 4 and 6. The dry runs on A1 below list just these.
    board.users[n].SetFlag(0, static_cast<std::uint8_t>(0x30 + n));
    // Runs from 0xF0 down to 0xEA, so the top bit, flag D8, is set for all seven users and
    // clearing it changes each of them.
    board.users[n].SetFlag(3, static_cast<std::uint8_t>(0xF0 - n));
    board.users[n].SetUpK(static_cast<std::uint16_t>(100 * n));
    board.users[n].SetDownK(static_cast<std::uint16_t>(7 * n));
  }
  // Has to come last, as the flags and totals are set in memory and the passes read the files.
  board.Write();
}

// ORV.LOG's lines without their time stamps.
std::vector<std::string> LogLines(const TestBoard& board) {
  const auto bytes = board.Bytes("ORV.LOG");
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::vector<std::string> lines;
  // The time stamp ends at the first two spaces in a row. It is cut off because the two runs
  // compared are made at different moments.
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find("  ") + 2));
  return lines;
}

class MaintPassTable : public ::testing::TestWithParam<std::size_t> {};

// Both boards start out the same, so a difference afterwards comes from the two ways of running
// the pass.
TEST_P(MaintPassTable, GivesTheFullScreenPassesBytesAndLogLine) {
  const Row& row = Rows()[GetParam()];
  TestBoard screen, maint;
  MakeBoard(screen);
  MakeBoard(maint);
  ScriptedConsole console;
  for (const Key& k : row.keys) console.Press(k);
  // The keys must lead all the way out of the program, as the files are compared only after it has
  // ended.
  RunToExit(screen, console);
  const MaintRun run = RunMaintOn(maint, row.arguments);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, row.summary);
  EXPECT_EQ(run.err, "");
  // Guards the comparison on the next line, which would also hold if both passes had left seven
  // blank records.
  EXPECT_NE(maint.Bytes("USERS.BBS"), std::vector<std::uint8_t>(screen.users.size() * UserRecord::kSize));
  EXPECT_EQ(maint.Bytes("USERS.BBS"), screen.Bytes("USERS.BBS"));
  EXPECT_EQ(maint.Bytes("LASTREAD.BBS"), screen.Bytes("LASTREAD.BBS"));
  EXPECT_EQ(LogLines(maint), LogLines(screen));
  // The pass's line, then a line for each user a pack removed.
  const std::string& summary = row.summary;
  // Reads the number after "): ". In "pack (marked users): 1 of 7" stoul takes the 1 and stops at
  // the space. The other passes remove no one and count as 0.
  const std::size_t removed = summary.starts_with("pack") ? std::stoul(summary.substr(summary.find("): ") + 3)) : 0;
  // Packing level 10 removes 3 users and so logs 1 + 3 = 4 lines, while a sort logs a single one.
  EXPECT_EQ(LogLines(maint).size(), 1u + removed);
}

INSTANTIATE_TEST_SUITE_P(Passes, MaintPassTable, ::testing::Range<std::size_t>(0, Rows().size()),
                         [](const auto& param) { return std::string(Rows()[param.param].name); });

// Records are numbered from 0. Kept Karl, record 2, is also at level 10 but is missing from the
// list because of kNoKill.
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

// The dry run of every pass: the users it would change, "record: name",
// the count, and no byte of the board written.
TEST(MaintPasses, EveryPassHasADryRunThatListsWhatWouldChangeAndWritesNothing) {
  // Users who stay as they are are not listed. In the sort, Sysop Sam keeps record 0 with level
  // 32000. Next come the two at level 20, Anne Berg (1) before Ola Nordmann (2), then Kept Karl
  // (3) and Marked Mary (4) at level 10, and Kari Hansen and Level Zero. For a flag the count is
  // of bits that would change, 4 for setting A1, whereas the real pass reports all 7 users.
  const struct {
    std::vector<std::string> arguments;
    std::string out;
  } cases[] = {
      {{"sort", "--by", "level-name", "--dry-run"},
       "1: Marked Mary (to 4)\n2: Kept Karl (to 3)\n3: Ola Nordmann (to 2)\n4: Kari Hansen (to 5)\n"
       "5: Level Zero (to 6)\n6: Anne Berg (to 1)\n"
       "sort (security level, name), dry run: 6 of 7 records would be moved\n"},
      {{"flag", "--set", "A1", "--dry-run"},
       "0: Sysop Sam\n2: Kept Karl\n4: Kari Hansen\n6: Anne Berg\n"
       "flag A1 set, dry run: 4 of 7 records would be changed\n"},
      {{"flag", "--clear", "A1", "--dry-run"},
       "1: Marked Mary\n3: Ola Nordmann\n5: Level Zero\n"
       "flag A1 cleared, dry run: 3 of 7 records would be changed\n"},
      {{"transfer-totals", "--dry-run"},
       "0: Sysop Sam\n1: Marked Mary\n2: Kept Karl\n3: Ola Nordmann\n4: Kari Hansen\n5: Level Zero\n6: Anne Berg\n"
       "transfer-totals, dry run: 7 of 7 records would be changed\n"},
  };
  for (const auto& c : cases) {
    TestBoard board;
    MakeBoard(board);
    // A leftover that a writing run would remove and report on stderr. A dry run must pass over it
    // in silence, and the file must still be there at the end.
    board.WriteBytes(kNewUsersFile, board.Bytes("USERS.BBS"));
    const auto users = board.Bytes("USERS.BBS"), lastRead = board.Bytes("LASTREAD.BBS");
    const MaintRun run = RunMaintOn(board, c.arguments);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "") << "a stopped pass's leftover is left for a run that writes";
    EXPECT_EQ(board.Bytes("USERS.BBS"), users);
    EXPECT_EQ(board.Bytes("LASTREAD.BBS"), lastRead);
    EXPECT_TRUE(std::filesystem::exists(board.file(kNewUsersFile)));
    EXPECT_FALSE(std::filesystem::exists(board.file("ORV.LOG")));
  }
}

// The sort's dry run says where each user goes as the sort itself puts
// them, ties of the first name bytes too.
TEST(MaintPasses, TheSortsDryRunPlacesEveryUserAsTheSortDoes) {
  // The three names that begin with James are at the same level, and James Nilsen and James Hansen
  // also share their calls and last call, so each order has ties that the name or the old position
  // must settle.
  const std::vector<BoardUser> users = {{"Sysop Sam", 100, "01-01-99", 0, 9}, {"James Nilsen", 20, "03-01-98", 0, 4},
                                        {"James Hansen", 20, "03-01-98", 0, 4}, {"Anne Berg", 30, "05-05-97", 0, 4},
                                        {"Jamesine", 20, "02-01-98", 0, 7},      {"Bo", 5, "03-01-98", 0, 7}};
  for (const char* order : {"level-name", "calls-name", "lastcall-name", "calls-lastcall"}) {
    SCOPED_TRACE(order);
    // Two equal boards: one is only listed, the other is really sorted, and the list is then held
    // against the sorted file.
    TestBoard dry, sorted;
    FillBoard(dry, users);
    dry.Write();
    FillBoard(sorted, users);
    sorted.Write();
    const MaintRun listed = RunMaintOn(dry, {"sort", "--by", order, "--dry-run"});
    ASSERT_EQ(listed.code, 0) << listed.err;
    ASSERT_EQ(RunMaintOn(sorted, {"sort", "--by", order}).code, 0);
    std::vector<std::string> expected;
    // Starts from the old order, since the dry run leaves out users who do not move. Their names
    // simply stay where they are.
    for (const BoardUser& user : users) expected.push_back(user.name);
    std::istringstream lines(listed.out);
    // Stops at the summary, the one line that contains "dry run".
    for (std::string line; std::getline(lines, line) && line.find("dry run") == std::string::npos;) {
      // A line looks like "1: Marked Mary (to 4)". The name lies between the first ": " and the
      // last " (to ", so brackets within a name do no harm.
      const std::size_t colon = line.find(": "), to = line.rfind(" (to ");
      ASSERT_NE(to, std::string::npos) << line;
      // stoul reads the target record up to the closing bracket. If two users were sent to the
      // same record, one name would overwrite the other and the comparison below would fail.
      expected[std::stoul(line.substr(to + 5))] = line.substr(colon + 2, to - colon - 2);
    }
    for (std::size_t n = 0; n < users.size(); ++n) EXPECT_EQ(sorted.ReadUser(static_cast<int>(n)).Name(), expected[n]) << n;
  }
}

// A dry run writes nothing, so it runs on a board this user may only read
// (as an ordinary user: root may write any file).
TEST(MaintPasses, ADryRunNeedsOnlyToReadTheBoard) {
  TestBoard board;
  MakeBoard(board);
  for (const char* file : {"USERS.BBS", "LASTREAD.BBS", "SYSINFO.BBS"}) ::chmod(board.file(file).c_str(), 0444);
  damaged::HandOverToOrdinaryUser(board);
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"pack", "--deleted", "--dry-run"}, {"sort", "--by", "calls-name", "--dry-run"},
           {"flag", "--set", "A1", "--dry-run"}, {"transfer-totals", "--dry-run"}}) {
    // A child process gives up root, because the test process could not get it back for the next
    // round and for its own clean-up.
    const pid_t child = ::fork();
    if (child == 0) {
      // The group goes first, as a process that has given up root may no longer change it. Exit
      // code 99 marks a failure to change user. When the tests do not run as root there is nothing
      // to give up.
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
      ::_exit(RunMaintOn(board, arguments).code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << arguments[0] << ": status " << status;
  }
}

// Both users are at level 10, which "10 and below" includes, and record 0 is not spared. The dry
// run is refused just like the pack itself.
TEST(MaintPack, OneThatWouldRemoveEveryUserIsRefused) {
  TestBoard board;
  FillBoard(board, {{"Sysop Sam", 10}, {"Ola Nordmann", 10}});
  board.Write();
  const auto users = board.Bytes("USERS.BBS");
  // Both rounds use the same board, which works because the refused first round leaves it
  // unchanged.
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
  // USERS.ORV without its partner and with no marker means that nothing has been renamed yet, so
  // it is removed and the old USERS.BBS is used.
  board.WriteBytes(kNewUsersFile, board.Bytes("USERS.BBS"));
  const MaintRun run = RunMaintOn(board, {"transfer-totals"});
  EXPECT_EQ(run.code, 0);
  // The clean-up is told on stderr, so stdout still holds nothing but the output of the pass, and
  // the exit code stays 0.
  EXPECT_EQ(run.err, "orv-maint: Removed USERS.ORV left by a stopped pack or sort\n");
  EXPECT_FALSE(std::filesystem::exists(board.file(kNewUsersFile)));
}

TEST(MaintPasses, SayOnStderrWhatOrvSaysInAMessageBox) {
  TestBoard board;
  MakeBoard(board);
  // A stopped F8 addition: its marker, and LASTREAD.BBS one record (a copy
  // of the last) longer.
  auto lastRead = board.Bytes("LASTREAD.BBS");
  // The sizes are those before the addition, so LASTREAD.BBS must be measured here, before the
  // extra record goes in. They show which records belong to the stopped addition: with 7 on the
  // board, it is record #7 counted from 0.
  AdditionMarker marker{board.Bytes("USERS.BBS").size(), UserRecord{}, lastRead.size(), LastReadRecord{}};
  std::copy(lastRead.end() - LastReadRecord::kSize, lastRead.end(), marker.lastRead.bytes().begin());
  lastRead.insert(lastRead.end(), lastRead.end() - LastReadRecord::kSize, lastRead.end());
  board.WriteBytes("LASTREAD.BBS", lastRead);
  board.WriteBytes(kAdditionMarker, MarkerBytes(marker));
  // A directory of this name cannot be opened for writing, even by root, so the log fails on any
  // system. The pass must still go through with exit code 0.
  std::filesystem::create_directory(board.file("ORV.LOG"));
  const MaintRun run = RunMaintOn(board, {"flag", "--set", "C2"});
  EXPECT_EQ(run.code, 0);
  // Keeps the first two lines: the inner find gives the end of the first, the outer one the end of
  // the second, and the last + 1 keeps its line end. What follows them is not compared.
  EXPECT_EQ(run.err.substr(0, run.err.find('\n', run.err.find('\n') + 1) + 1),
            "orv-maint: Removed LASTREAD.BBS record #7, left by a stopped add user\n"
            "orv-maint: The audit log ORV.LOG cannot be written: Is a directory\n");
  // Back to the 7 records that match USERS.BBS.
  EXPECT_EQ(board.Bytes("LASTREAD.BBS").size(), 7 * LastReadRecord::kSize);
}

TEST(MaintPasses, WrongArgumentsAreUsageErrorsOfOneLine) {
  TestBoard board;
  MakeBoard(board);
  // Each fault is the text between "orv-maint: " and the line end. The cases cover the edges of
  // the accepted values: 65536 is the first level refused, and E1, A9 and a bare A fall just
  // outside A1 to D8. An option of a command is unknown before that command is named, which is why
  // "--deleted pack" fails, and check has no --dry-run because it writes nothing.
  const struct {
    std::vector<std::string> arguments;
    const char* fault;
  } cases[] = {
      {{"pack"}, "pack: one of --deleted, --level N and --days N is needed"},
      {{"pack", "--deleted", "--level", "3"}, "pack: only one of --deleted, --level and --days"},
      {{"pack", "--level", "65536"}, "pack: --level takes a number from 0 to 65535, not '65536'"},
      {{"pack", "--days", "x"}, "pack: --days takes a number from 0 to 32767, not 'x'"},
      {{"pack", "--days"}, "option --days needs a value"},
      {{"sort"}, "sort: --by ORDER is needed (level-name, calls-name, lastcall-name or calls-lastcall)"},
      {{"sort", "--by"}, "option --by needs a value"},
      {{"sort", "--by", "name"}, "sort: unknown order 'name' (level-name, calls-name, lastcall-name or calls-lastcall)"},
      {{"sort", "--by", "level-name", "--by", "calls-name"}, "sort: only one --by"},
      {{"flag", "--set", "E1"}, "flag: no flag 'E1' (A1 to D8)"},
      {{"flag", "--set", "A9"}, "flag: no flag 'A9' (A1 to D8)"},
      {{"flag", "--set", "A"}, "flag: no flag 'A' (A1 to D8)"},
      {{"flag", "--set", "A1", "--clear", "A2"}, "flag: only one --set or --clear"},
      {{"flag", "--toggle", "A1"}, "unknown option '--toggle'"},
      {{"flag"}, "flag: --set FLAG or --clear FLAG is needed (A1 to D8)"},
      {{"transfer-totals", "now"}, "transfer-totals: unexpected argument 'now'"},
      {{"check", "--dry-run"}, "unknown option '--dry-run'"},
      {{"check", "--json=yes"}, "option --json takes no value"},
      {{"--board"}, "option --board needs a value"},
      {{"check", "--board="}, "--board needs a directory"},
      {{"--deleted", "pack"}, "unknown option '--deleted'"},
      {{"frobnicate"}, "unknown command 'frobnicate'"},
      {{"check", "--help"}, "--help stands alone"},
      {{}, "no command given"},
  };
  for (const auto& c : cases) {
    const MaintRun run = RunMaintOn(board, c.arguments);
    EXPECT_EQ(run.code, kExitUsage) << c.fault;
    EXPECT_EQ(run.err, std::string("orv-maint: ") + c.fault + "\nTry 'orv-maint --help'.\n");
    EXPECT_EQ(run.out, "");
  }
  // No log after all the cases, so each was refused before a pass could start.
  EXPECT_FALSE(std::filesystem::exists(board.file("ORV.LOG")));
}

// orv cannot start on an empty USERS.BBS: every pass ends as its start-up
// does and writes nothing.
TEST(MaintPasses, AnEmptyUserFileEndsEveryPassAsItEndsOrv) {
  // Each command of the table goes in twice, the second time with --dry-run.
  std::vector<std::vector<std::string>> commands;
  for (const Row& row : Rows()) {
    commands.push_back(row.arguments);
    commands.push_back(row.arguments);
    commands.back().push_back("--dry-run");
  }
  for (const auto& arguments : commands) {
    TestBoard board;
    MakeBoard(board);
    // Both files are emptied, so their counts agree at 0 and the run ends on reading USERS.BBS,
    // not on a pair out of step.
    board.WriteBytes("USERS.BBS", {});
    board.WriteBytes("LASTREAD.BBS", {});
    std::map<std::string, std::vector<std::uint8_t>> before;
    for (const auto& entry : std::filesystem::directory_iterator(board.dir())) {
      before[entry.path().filename().string()] = board.Bytes(entry.path().filename().string());
    }
    const MaintRun run = RunMaintOn(board, arguments);
    EXPECT_EQ(run.code, 100) << arguments[0];
    EXPECT_EQ(run.err, "Runtime error 100 at USERS.BBS read\n") << arguments[0];
    EXPECT_EQ(run.out, "") << arguments[0];
    std::map<std::string, std::vector<std::uint8_t>> after;
    for (const auto& entry : std::filesystem::directory_iterator(board.dir())) {
      after[entry.path().filename().string()] = board.Bytes(entry.path().filename().string());
    }
    // Compares names as well as bytes, so a log or new file created on the way would show too.
    EXPECT_EQ(after, before) << arguments[0];
  }
}

TEST(MaintPasses, OptionsBeforeOrAfterTheCommandJoinedOrNot) {
  TestBoard board;
  MakeBoard(board);
  const std::string dir = board.dir().string();
  // The first two cases are the same command, with options before and after it and with values
  // apart and joined. In the third, "--" ends the options, so "--by" is taken as a plain argument
  // and refused.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--board", dir, "sort", "--by", "calls-name", "--dry-run"},
           {"sort", "--by=calls-name", "--board=" + dir, "--dry-run"},
           {"sort", "--dry-run", "--", "--by"}}) {
    std::ostringstream out, err;
    const int code = RunMaint(arguments, board.dir(), out, err);
    // Only the third case ends in "--by", so this picks out the one that must fail.
    if (arguments.back() == "--by") {
      EXPECT_EQ(code, kExitUsage);
      EXPECT_EQ(err.str(), "orv-maint: sort: unexpected argument '--by'\nTry 'orv-maint --help'.\n");
      continue;
    }
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_NE(out.str().find("sort (times called, name), dry run: "), std::string::npos) << out.str();
  }
}

TEST(MaintPasses, QuietLeavesOutTheSummaryLine) {
  TestBoard board;
  MakeBoard(board);
  // Both rounds set the same flag on the same board. The second finds it already set and must
  // succeed all the same.
  for (const char* quiet : {"-q", "--quiet"}) {
    const MaintRun run = RunMaintOn(board, {quiet, "flag", "--set", "A1"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
  }
  // One line for each of the two runs: quiet silences stdout but not the log, and a run that finds
  // the flag already set is logged as well.
  EXPECT_EQ(LogLines(board).size(), 2u);
  const MaintRun dry = RunMaintOn(board, {"pack", "--deleted", "--dry-run", "--quiet"});
  EXPECT_EQ(dry.out, "1: Marked Mary\n") << "the list stays, the summary goes";
}

TEST(MaintPasses, TheBoardsOwnFailureEndsWithOrvsNumberAndMessage) {
  TestBoard board;
  MakeBoard(board);
  // A missing file the program needs at start-up, so the run ends before any sorting.
  board.Remove("SYSINFO.BBS");
  const MaintRun run = RunMaintOn(board, {"sort", "--by", "level-name"});
  // The exit code is the number in the message. The system's own text after "Error #10: " is left
  // open.
  EXPECT_EQ(run.code, 10);
  EXPECT_EQ(run.err.rfind("Error #10: ", 0), 0u) << run.err;
}

TEST(MaintPasses, APairOutOfStepIsCountedAgainThenRefusedNamingBothCounts) {
  // The board between its two appends, for longer than orv-maint waits.
  for (const char* command : {"sort", "flag"}) {
    SCOPED_TRACE(command);
    TestBoard board;
    MakeBoard(board);
    // Leaves 6 records beside the 7 users. Nothing adds the seventh while the command runs, so
    // counting again gives the same result and the run must give up.
    board.WriteBytes("LASTREAD.BBS", std::vector<std::uint8_t>(6 * LastReadRecord::kSize, 0));
    const auto users = board.Bytes("USERS.BBS");
    const MaintRun run = RunMaintOn(board, std::string(command) == "sort"
                                               ? std::vector<std::string>{"sort", "--by", "level-name"}
                                               : std::vector<std::string>{"flag", "--set", "A1"});
    EXPECT_EQ(run.code, kExitRefused);
    EXPECT_EQ(run.err, "orv-maint: USERS.BBS holds 7 records, LASTREAD.BBS 6: not run, try again\n");
    // The refusal must come before anything is written, as a pass on this pair would give users
    // the wrong last-read records.
    EXPECT_EQ(board.Bytes("USERS.BBS"), users);
  }
}

}  // namespace
}  // namespace orv::test

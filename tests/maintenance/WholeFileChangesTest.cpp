/*
 * Checks the passes that change USERS.BBS in place, a flag bit set or cleared for all users and
 * transfer totals put into the phone fields, first by their results and then by what happens when
 * something interferes midway. The plain tests play keys through RunKeys and read the records back
 * from disk. The InPlacePasses tests need a build with fault injection: they hold the program at a
 * named point in its block loop, then send a signal, replace the file or write a record from
 * outside. Their boards have 450 users, so that one full block of 400 is followed by a second,
 * shorter one.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "maint/MaintProgram.h"
#include "maintenance/MaintenanceBoard.h"
#include "support/PausedRun.h"
#include "support/StoppedRun.h"

namespace orv::test {
namespace {

constexpr Key kYes{'y', 0x15}, kNo{'n', 0x31};
const Key kRight = Ext(scan::kRight), kEnd = Ext(scan::kEnd);

// Record n of USERS.BBS's bytes.
std::vector<std::uint8_t> Record(const std::vector<std::uint8_t>& users, std::size_t n) {
  // Copies the half-open byte range from n to n + 1 record sizes. The caller must know that the
  // file is long enough, as nothing is checked here.
  return {users.begin() + static_cast<std::ptrdiff_t>(n * UserRecord::kSize),
          users.begin() + static_cast<std::ptrdiff_t>((n + 1) * UserRecord::kSize)};
}

// Flag byte `bank` of each user, as written before the test and as read after.
std::vector<std::uint8_t> FlagBytes(const TestBoard& board, int bank) {
  // board.users gives only the number of records; the values come from the file on disk.
  std::vector<std::uint8_t> flags;
  for (std::size_t n = 0; n < board.users.size(); ++n) flags.push_back(board.ReadUser(static_cast<int>(n)).Flag(bank));
  return flags;
}

// An empty message means that the keys leave no box open, so neither the check nor the Enter that
// closes the box is queued. The last Esc leaves the viewer and ends the program.
void RunKeys(TestBoard& board, const std::vector<Key>& keys, const std::string& message) {
  ScriptedConsole console;
  for (const Key& k : keys) console.Press(k);
  if (!message.empty()) {
    console.Then([&](const Frame& f) { EXPECT_NE(ScreenText(f).find(message), std::string::npos) << ScreenText(f); });
    console.Press(kEnterKey);
  }
  console.Press(kEscKey);
  RunToExit(board, console);
}

TEST(GlobalFlagSet, SetsOrClearsOneBitInEveryUser) {
  const Key altF7 = Ext(scan::kAltF7);
  struct Case {
    const char* what;
    // Enter accepts the highlighted choice in the flag, bit and value choosers in turn. The value
    // chooser starts on clear, so setting needs Right first: A1 is Enter, Enter, Right, Enter,
    // while D8 cleared is End, Enter, End, Enter, Enter.
    std::vector<Key> keys;
    // Tells whether the box is still open when the keys run out. The last case has it false
    // although its first run succeeds, because its own keys already close that box.
    bool endsWithMessage;
    std::vector<std::uint8_t> a, d;  // flags A and D afterwards
  } cases[] = {
      {"A1 set", {altF7, kEnterKey, kEnterKey, kRight, kEnterKey, kYes}, true, {0x01, 0x01, 0xFF}, {0xFF, 0x80, 0x7F}},
      {"D8 cleared", {altF7, kEnd, kEnterKey, kEnd, kEnterKey, kEnterKey, kYes}, true, {0x00, 0x01, 0xFE},
       {0x7F, 0x00, 0x7F}},
      {"Esc at the flag", {altF7, kEscKey}, false, {0x00, 0x01, 0xFE}, {0xFF, 0x80, 0x7F}},
      {"Esc at the bit", {altF7, kEnterKey, kEscKey}, false, {0x00, 0x01, 0xFE}, {0xFF, 0x80, 0x7F}},
      {"Esc at the value", {altF7, kEnterKey, kEnterKey, kEscKey}, false, {0x00, 0x01, 0xFE}, {0xFF, 0x80, 0x7F}},
      {"No", {altF7, kEnterKey, kEnterKey, kRight, kEnterKey, kNo}, false, {0x00, 0x01, 0xFE}, {0xFF, 0x80, 0x7F}},
      {"Esc at the bit after a whole run", {altF7, kEnterKey, kEnterKey, kRight, kEnterKey, kYes, kEnterKey, altF7,
                                            kEnd, kEnterKey, kEscKey}, false, {0x01, 0x01, 0xFF}, {0xFF, 0x80, 0x7F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    FillBoard(board, {{"Sysop Sam", 32000}, {"Ola Nordmann"}, {"Kari Hansen"}});
    // Each row has a user with only the tested bit set and one with all bits but that one. Setting
    // A1 turns 00, 01, FE into 01, 01, FF; clearing D8 turns FF, 80, 7F into 7F, 00, 7F. A pass
    // that stored a whole byte, or toggled the bit, would give other values.
    const std::uint8_t a[] = {0x00, 0x01, 0xFE}, d[] = {0xFF, 0x80, 0x7F};
    for (std::size_t n = 0; n < 3; ++n) {
      board.users[n].SetFlag(0, a[n]);
      board.users[n].SetFlag(3, d[n]);
      // Flag B is chosen in no case, so its mixed pattern must come through unchanged.
      board.users[n].SetFlag(1, 0x5A);
    }
    board.Write();
    // The pass concerns USERS.BBS alone, so the other file must keep its bytes.
    const auto lastRead = board.Bytes("LASTREAD.BBS");
    RunKeys(board, c.keys, c.endsWithMessage ? "Flag (re)set for all users" : "");
    EXPECT_EQ(FlagBytes(board, 0), c.a);
    EXPECT_EQ(FlagBytes(board, 3), c.d);
    EXPECT_EQ(FlagBytes(board, 1), (std::vector<std::uint8_t>{0x5A, 0x5A, 0x5A}));
    EXPECT_EQ(board.Bytes("LASTREAD.BBS"), lastRead);
  }
}

TEST(GlobalFlagSet, TheChoosersStandOnTheirLetters) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  // Right moves the highlight from A, where the chooser starts, to B.
  console.Press(Ext(scan::kAltF7)).Press(kRight);
  console.Then([](const Frame& f) {
    EXPECT_NE(RowText(f, 5).find("  Global setting of flags  "), std::string::npos);
    EXPECT_EQ(TextAt(f, 7, 16, 32), "  Select flag     :   A  B  C  D");
    // The bit chooser is already drawn while the flag is still being chosen.
    EXPECT_EQ(TextAt(f, 9, 16, 44), "  Select flag bit :   1  2  3  4  5  6  7  8");
    // The text starts at column 16 and B is 25 characters into it, which gives column 41.
    EXPECT_EQ(f.at(7, 41).attr, 0x0E);  // B highlighted in place
  });
  console.Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
}

TEST(InsertTransferTotals, ThePhoneFieldsGetTheTotals) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    TestBoard board;
    // The totals run from 0 to 65535, the largest 16-bit value. The number is right-aligned in
    // five places, so 1234 gets one extra space and the text is 12 characters long for each of
    // them.
    board.users[1].SetUpK(1234);
    board.users[1].SetDownK(0);
    board.users[2].SetUpK(65535);
    board.users[2].SetDownK(7);
    // A number already in the field: Yes replaces it without keeping it anywhere in this record's
    // phone fields, and No must leave it as it is.
    board.users[2].SetDataPhone("555-1234");
    board.Write();
    const auto lastRead = board.Bytes("LASTREAD.BBS");
    RunKeys(board, {Ext(scan::kAltF6), yes ? kYes : kNo}, yes ? "Up and downloads has been inserted" : "");
    EXPECT_EQ(board.ReadUser(1).DataPhone(), yes ? "UL:  1234 Kb" : "");
    EXPECT_EQ(board.ReadUser(1).HomePhone(), yes ? "DL:     0 Kb" : "");
    EXPECT_EQ(board.ReadUser(2).DataPhone(), yes ? "UL: 65535 Kb" : "555-1234");
    EXPECT_EQ(board.ReadUser(2).HomePhone(), yes ? "DL:     7 Kb" : "");
    // The name must survive the rewriting of the record around it.
    EXPECT_EQ(board.ReadUser(2).Name(), "Kari Hansen");
    EXPECT_EQ(board.Bytes("LASTREAD.BBS"), lastRead);
  }
}

// The pass writes blocks of 400 records; the signal comes as the first
// block is on the disk.
TEST(InPlacePasses, ATerminatingSignalEndsThePassAtARecordBoundaryWithALogLine) {
#ifndef ORV_FAULT_INJECTION
  // GTEST_SKIP leaves the test here, as a build without fault injection has no named points at
  // which to stop the program.
  GTEST_SKIP() << "built without fault injection";
#endif
  const struct {
    const char* what;
    std::vector<Key> keys;
    int signal;
    const char* logLine;  // none: ORV.LOG cannot be written, and no box holds the stop
  } cases[] = {
      {"global flag set, SIGTERM", {Ext(scan::kAltF7), kEnterKey, kEnterKey, kRight, kEnterKey, kYes}, SIGTERM,
       "Global flag set: flag A1 set: stopped by SIGTERM after 400 of 450 records"},
      {"insert UL & DL, SIGHUP", {Ext(scan::kAltF6), kYes}, SIGHUP,
       "Insert UL & DL: transfer totals put into the phone fields: stopped by SIGHUP after 400 of 450 records"},
      {"insert UL & DL, SIGTERM, the log a directory", {Ext(scan::kAltF6), kYes}, SIGTERM, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    std::vector<BoardUser> users{{"Sysop Sam", 32000}};
    // 450 records make two blocks, records 0 to 399 and 400 to 449, so a stop after the first
    // leaves 50 records to compare.
    for (int n = 1; n < 450; ++n) users.push_back({"User " + std::to_string(n)});
    FillBoard(board, users);
    board.Write();
    // A directory of that name cannot be opened as a log file. The signal must still end the
    // program, without a box that waits for a key.
    if (!c.logLine) std::filesystem::create_directory(board.file("ORV.LOG"));
    const auto usersBefore = board.Bytes("USERS.BBS");
    // A program that waited for a key after the pass would end here instead.
    const auto waits = [](ScriptedConsole& console) { console.Then([](const Frame&) { ::_exit(3); }); };
    ASSERT_TRUE(StoppedBy(RunStoppedAt(board, "in-place-block-written", c.keys, c.signal, waits), c.signal));
    const auto usersAfter = board.Bytes("USERS.BBS");
    // std::equal below is given no end for its second range, so the sizes have to match first.
    ASSERT_EQ(usersAfter.size(), usersBefore.size());
    // The first and the last record of the block. These passes take in the sysop too, which is why
    // the log counts 400 and not 399.
    for (const std::size_t record : {0u, 399u}) {
      EXPECT_NE(Record(usersAfter, record), Record(usersBefore, record)) << record << " is in the first block";
    }
    const auto secondBlock = static_cast<std::ptrdiff_t>(400 * UserRecord::kSize);
    EXPECT_TRUE(std::equal(usersAfter.begin() + secondBlock, usersAfter.end(), usersBefore.begin() + secondBlock))
        << "the others are as they were";
    if (!c.logLine) continue;
    const auto log = board.Bytes("ORV.LOG");
    EXPECT_NE(std::string(log.begin(), log.end()).find(c.logLine), std::string::npos)
        << std::string(log.begin(), log.end());
  }
}

// Another program puts a new USERS.BBS in place by rename once the pass has
// written its first block: the pass stops before its next write, says and
// logs what went where, and leaves the new file as it came.
TEST(InPlacePasses, AUsersFileReplacedMidwayStopsThePassAndSaysWhatWentWhere) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  // The same words are expected from both programs: orv shows them as three lines in a box, and
  // orv-maint prints them joined into one line.
  const std::vector<std::string> said = {"Another program replaced USERS.BBS during the pass: the first",
                                         "400 of 450 users were changed in the file it replaced,",
                                         "none in the new USERS.BBS. Please run the pass again."};
  // Lies outside the board's directory. The program runs in a process of its own, so what it
  // showed or printed has to come back to the test through files here.
  const TempDir out;
  const struct {
    const char* what;
    // A function that makes the program, because each case creates its board only inside the loop
    // and the program needs that board's directory.
    std::function<PausedRun::Program(const TestBoard&)> program;
    const char* logLine;
  } cases[] = {
      {"global flag set",
       [&out](const TestBoard& board) -> PausedRun::Program {
         return [&out, dir = board.dir()] {
           ScriptedConsole console;
           for (const Key& k : {Ext(scan::kAltF7), kEnterKey, kEnterKey, kRight, kEnterKey, kYes}) console.Press(k);
           // Saves the screen while the box is still up; the Enter queued next closes it.
           console.Then([&out](const Frame& f) { std::ofstream(out / "said") << ScreenText(f); });
           console.Press(kEnterKey).Press(kEscKey);
           std::ostringstream errors;
           return RunOrvane(console, Settings{}, dir, dir, errors);
         };
       },
       "Global flag set: flag A1 set: stopped after 400 of 450 records, written to the file another program then "
       "replaced by a new USERS.BBS, which was not changed"},
      {"orv-maint transfer-totals",
       [&out](const TestBoard& board) -> PausedRun::Program {
         return [&out, dir = board.dir()] {
           std::ofstream stderrFile(out / "said"), printed(out / "printed");
           return RunMaint({"--board", dir.string(), "transfer-totals"}, dir, printed, stderrFile);
         };
       },
       "Insert UL & DL: transfer totals put into the phone fields: stopped after 400 of 450 records, written to the "
       "file another program then replaced by a new USERS.BBS, which was not changed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    std::vector<BoardUser> users{{"Sysop Sam", 32000}};
    for (int n = 1; n < 450; ++n) users.push_back({"User " + std::to_string(n)});
    FillBoard(board, users);
    board.Write();
    const auto usersBefore = board.Bytes("USERS.BBS");
    // The pause comes when records 0 to 399 are written and the second block is not.
    PausedRun run(c.program(board), "in-place-block-written");
    ASSERT_EQ(run.WaitForPause(), "in-place-block-written");
    // The new file gets the old contents under another name, and the rename then puts it in place
    // in one step. The pass's open descriptor still refers to the replaced file, so its 400
    // changed records are there and not in the new USERS.BBS.
    WriteBytes(board.file("USERS.NEW"), usersBefore);
    std::filesystem::rename(board.file("USERS.NEW"), board.file("USERS.BBS"));
    run.Resume();
    const int status = run.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    std::ifstream in(out / "said");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // orv-maint reports through its exit code and one line, compared whole so that no other output
    // slips by. orv has told the user on the screen and ends normally.
    if (std::string(c.what).starts_with("orv-maint")) {
      EXPECT_EQ(WEXITSTATUS(status), 75);
      std::string line = "orv-maint:";
      for (const std::string& part : said) line += " " + part;
      EXPECT_EQ(text, line + "\n");
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      for (const std::string& line : said) EXPECT_NE(text.find(line), std::string::npos) << text;
    }
    // The new file began with these same bytes, so a second block written into it would show up
    // here.
    EXPECT_EQ(board.Bytes("USERS.BBS"), usersBefore);
    const auto log = board.Bytes("ORV.LOG");
    const std::string logText(log.begin(), log.end());
    EXPECT_NE(logText.find(c.logLine), std::string::npos) << logText;
    // No line may claim the full 450 users. The stop line counts "records", so these searches do
    // not hit it by mistake.
    EXPECT_EQ(logText.find(" for 450 users"), std::string::npos);
    EXPECT_EQ(logText.find(" of 450 users"), std::string::npos);
  }
}

// The board writes a user of the block the pass has just read again: under
// the block's lease its open waits until the block is written, so that the
// board's record is not overwritten by the pass's older copy (orv-maint's
// flag, then orv's Alt-F7).
TEST(InPlacePasses, ABoardsWriteBetweenABlocksReadAndItsWriteWaitsForTheBlock) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  TestBoard board;
  std::vector<BoardUser> users{{"Sysop Sam", 32000}};
  for (int n = 1; n < 450; ++n) users.push_back({"User " + std::to_string(n)});
  FillBoard(board, users);
  board.Write();
  // A copy from before the pass with only the city changed, as a board would write back a user it
  // had loaded earlier.
  UserRecord written = board.users[1];
  written.SetCity("Counted a call");
  const PausedRun::Program programs[] = {
      [dir = board.dir()] {
        std::ostringstream out, err;
        return RunMaint({"--board", dir.string(), "flag", "--set", "A1"}, dir, out, err);
      },
      [dir = board.dir()] {
        ScriptedConsole console;
        // The last Enter closes the result box and Esc leaves the viewer, so the program ends by
        // itself with exit code 0.
        for (const Key& k : {Ext(scan::kAltF7), kEnterKey, kEnterKey, kRight, kEnterKey, kYes, kEnterKey, kEscKey}) {
          console.Press(k);
        }
        std::ostringstream errors;
        return RunOrvane(console, Settings{}, dir, dir, errors);
      },
  };
  for (const PausedRun::Program& program : programs) {
    // Puts the original records back, since the first program has left its flag and the changed
    // city in the file.
    board.Write();
    PausedRun run(program, "in-place-block-read-again");
    // The program is held where it has its fresh copy of the block in memory but has not written
    // it, the moment at which an outside write could be lost.
    ASSERT_EQ(run.WaitForPause(), "in-place-block-read-again");
    {
      // A lease acts on the open, not on the write: opening for writing conflicts with it and has
      // to wait.
      const int fd = ::open(board.file("USERS.BBS").c_str(), O_WRONLY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      // Writes one whole record at an offset of one record size, which is user 1 in the first
      // block.
      EXPECT_EQ(::pwrite(fd, written.bytes().data(), UserRecord::kSize, UserRecord::kSize),
                static_cast<ssize_t>(UserRecord::kSize));
      ::close(fd);
    }
    run.Resume();
    while (!run.WaitForPause().empty()) run.Resume();
    const int status = run.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Had the pass written its copy last, the old city would be back.
    EXPECT_EQ(board.ReadUser(1).City(), "Counted a call");
    // Record 2 is in the same block and shows that the pass did write it. Record 1 cannot show
    // this, because the board's copy carries the flags from before the pass.
    EXPECT_EQ(board.ReadUser(2).Flag(0) & 0x01, 0x01);
  }
}

}  // namespace
}  // namespace orv::test

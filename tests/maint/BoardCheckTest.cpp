// orv-maint check on a table of damaged boards: each damage is named with
// its files, the board is left as it was, and the exit code tells a sound
// board from a damaged one and from one orv could not open.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <functional>
#include <sstream>

#include "data/hudson/HudsonBase.h"
#include "data/hudson/MessageBase.h"
#include "data/hudson/MessageBaseFiles.h"
#include "hardening/BoardDamages.h"
#include "maint/BoardCheck.h"
#include "maint/MaintPasses.h"
#include "maint/MaintProgram.h"
#include "maint/MaintRun.h"
#include "replacement/PairFiles.h"
#include "support/BoardChange.h"
#include "support/Keys.h"
#include "support/PausedRun.h"
#include "support/TestBoard.h"

namespace orv::test {
namespace {

// Three users with extended last-read, an empty message base.
struct CheckBoardFixture : TestBoard {
  CheckBoardFixture() {
    // This must be on before Write(), because the check looks at LASTREAD.BBS only with extended
    // last-read on. With it off, the rows that damage that file would find nothing.
    bbs.SetExtendedLastRead(true);
    users = {TestUser("Sysop Sam", 100), TestUser("Ola Nordmann"), TestUser("Kari Hansen")};
    Write();
    WriteEmptyBase(*this);
  }
};

using damaged::Appended;
using damaged::CutTo;
using damaged::Missing;

// Applies the Appended damage at once instead of returning it, for rows that need other steps
// first. The count decides what the zero bytes are: 1 byte leaves a part record, a multiple of the
// record size adds whole blank records.
void Grow(TestBoard& b, const std::string& name, std::size_t bytes) {
  Appended(name, std::vector<std::uint8_t>(bytes, 0))(b);
}

// Adds a header numbered 1 on board 1 and leaves MSGIDX.BBS and MSGTOIDX.BBS alone. The three
// record counts therefore disagree until the caller writes the other two files itself. With blocks
// at 0 the header needs nothing from MSGTXT.BBS.
void AddHeader(TestBoard& b, std::uint16_t firstBlock, std::uint16_t blocks) {
  const hudson::HeaderRecord header =
      hudson::EncodeHeader({1, firstBlock, blocks, 1, "10:00", "01-01-26", "Ola", "Sam", "Hi"});
  auto bytes = b.Bytes("MSGHDR.BBS");
  bytes.insert(bytes.end(), header.begin(), header.end());
  b.WriteBytes("MSGHDR.BBS", bytes);
}

// A base whose index lists these (number, board) entries, each with a header
// of no text and a to-index entry, and whose MSGINFO.BBS holds these
// counters (lowest, highest, total, then (board, count) pairs).
std::function<void(TestBoard&)> Base(std::vector<std::pair<std::uint16_t, std::uint8_t>> listed,
                                     std::vector<std::uint16_t> counters) {
  // Captures by copy, since the returned function is kept in the static row table and runs long
  // after the arguments of Base are gone.
  return [=](TestBoard& b) {
    std::vector<std::uint8_t> index, headers, toIndex, info(hudson::kInfoSize, 0);
    // One pass fills all three files, so their record counts agree and only the counters can be at
    // fault. An entry numbered 0xFFFF is stored like the others, but the check does not count it
    // as a message: 1, 2, 3 and 0xFFFF are expected to give 3 messages with 3 as the highest.
    for (const auto& [number, board] : listed) {
      const auto entry = hudson::EncodeIndex(number, board);
      index.insert(index.end(), entry.begin(), entry.end());
      const auto header = hudson::EncodeHeader({number, 0, 0, board, "10:00", "01-01-26", "Ola", "Sam", "Hi"});
      headers.insert(headers.end(), header.begin(), header.end());
      const auto to = hudson::EncodeToIndex("Ola");
      toIndex.insert(toIndex.end(), to.begin(), to.end());
    }
    // Stores a counter as two bytes, low byte first: 200 becomes C8 00.
    const auto put = [&](std::size_t at, std::uint16_t value) {
      info[at] = static_cast<std::uint8_t>(value & 0xFF), info[at + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    // Lowest, highest and total go to bytes 0, 2 and 4. The bounds may be wider than the messages
    // listed: the sound row has 0 and 4 around messages 1 and 3. The damaged row has lowest 2
    // above message 1 and highest 2 below message 3, and both are reported.
    for (std::size_t i = 0; i < 3; ++i) put(2 * i, counters[i]);
    // The counts per board start at byte 6 with board 1, so boards must be numbered from 1. Board
    // 200 lands on 6 + 2 * 199 = 404, the last two of the 406 bytes. Boards not given keep a count
    // of 0.
    for (std::size_t i = 3; i + 1 < counters.size(); i += 2) put(6 + 2 * (counters[i] - 1u), counters[i + 1]);
    b.WriteBytes("MSGIDX.BBS", index);
    b.WriteBytes("MSGHDR.BBS", headers);
    b.WriteBytes("MSGTOIDX.BBS", toIndex);
    b.WriteBytes("MSGINFO.BBS", info);
  };
}

// The file text expected in each finding about the counters, as these compare the two files and
// cannot tell which one is wrong.
constexpr const char* kInfoAndIndex = "MSGINFO.BBS, MSGIDX.BBS";

// One damage and the findings it must give. The name becomes part of the test's name, so it has to
// be unique and made of letters, digits and underscores.
struct Row {
  const char* name;
  std::function<void(TestBoard&)> damage;
  // Compared as a whole, so the order and the number of findings count as well as their text. An
  // empty file name stands for the full path of ORV.CFG, which is known only once the test has
  // made its board.
  std::vector<BoardProblem> problems;
};

// The table is built on first use, because the test suite below asks for its size while static
// objects are still being set up. A plain global could be read before it was filled.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"sound", [](TestBoard&) {}, {}},
      {"lastread_short", CutTo("LASTREAD.BBS", 2 * LastReadRecord::kSize),
       {{"USERS.BBS, LASTREAD.BBS", "record counts differ", "USERS.BBS 3, LASTREAD.BBS 2 records"}}},
      {"users_part_record", Appended("USERS.BBS", std::vector<std::uint8_t>(10, 0)),
       {{"USERS.BBS", "part record at the end", "10 bytes after 3 records of 158"}}},
      {"users_empty",
       [](TestBoard& b) {
         // Both files are emptied so that the counts agree at 0 and only the short USERS.BBS is
         // reported. The next row cuts USERS.BBS alone, and the 3 records left in LASTREAD.BBS
         // then give a second finding.
         CutTo("USERS.BBS", 0)(b);
         CutTo("LASTREAD.BBS", 0)(b);
       },
       {{"USERS.BBS", "shorter than its record", "0 of 158 bytes"}}},
      {"users_part_record_alone", CutTo("USERS.BBS", 10),
       {{"USERS.BBS", "shorter than its record", "10 of 158 bytes"},
        {"USERS.BBS, LASTREAD.BBS", "record counts differ", "USERS.BBS 0, LASTREAD.BBS 3 records"}}},
      {"lastread_part_record", Appended("LASTREAD.BBS", {0}),
       {{"LASTREAD.BBS", "part record at the end", "1 bytes after 3 records of 400"}}},
      {"too_many_users",
       [](TestBoard& b) {
         // With extended last-read off, LASTREAD.BBS is left out of the check. Its 3 records would
         // otherwise add a finding about differing counts. The second Write() puts the setting on
         // disk and has to come before the file is grown.
         b.bbs.SetExtendedLastRead(false);
         b.Write();
         // Adds 32769 - 3 = 32766 blank records to the 3 on the board, which makes one more than
         // the limit.
         Grow(b, "USERS.BBS", (kMaxRecords + 1 - 3) * UserRecord::kSize);
       },
       {{"USERS.BBS", "more users than 32768", "32769 records"}}},
      {"sysinfo_short", CutTo("SYSINFO.BBS", 100),
       {{"SYSINFO.BBS", "shorter than its record", "100 of 168 bytes"}}},
      {"config_short", CutTo("CONFIG.BBS", 805),
       {{"CONFIG.BBS", "shorter than its record", "805 of 9711 bytes"},
        // Extended last-read is then off: LASTREAD.BBS is not looked at.
        }},
      {"msginfo_short", CutTo("MSGINFO.BBS", 400),
       {{"MSGINFO.BBS", "not whole", "MSGINFO.BBS holds 400 of its 406 bytes"}}},
      {"message_counts",
       [](TestBoard& b) { AddHeader(b, 0, 0); },
       {{"MSGIDX.BBS, MSGTOIDX.BBS, MSGHDR.BBS", "record counts differ",
         "MSGIDX.BBS 0, MSGTOIDX.BBS 0, MSGHDR.BBS 1 records"}}},
      {"blocks_outside_text",
       [](TestBoard& b) {
         // The header asks for 2 blocks of an empty MSGTXT.BBS. The other files are then brought
         // into line with it, so that the blocks are the only finding.
         AddHeader(b, 0, 2);
         // Message number 1, low byte first, then board 1.
         b.WriteBytes("MSGIDX.BBS", {1, 0, 1});
         b.WriteBytes("MSGTOIDX.BBS", std::vector<std::uint8_t>(hudson::kToIndexSize, 0));
         std::vector<std::uint8_t> info(hudson::kInfoSize, 0);
         // Lowest, highest, total and the count of board 1, each by its low byte alone as the high
         // bytes are already 0.
         info[0] = info[2] = info[4] = info[6] = 1;  // message 1 on board 1
         b.WriteBytes("MSGINFO.BBS", info);
       },
       {{"MSGHDR.BBS, MSGTXT.BBS", "header text blocks outside MSGTXT.BBS",
         "MSGHDR.BBS #0 needs 2 blocks, MSGTXT.BBS holds 0"}}},
      {"message_file_missing", Missing("MSGTXT.BBS"),
       {{"MSGTXT.BBS", "message base file cannot be opened", "the other files of the message base are there"}}},
      {"pass_never_replaced",
       [](TestBoard& b) {
         // Both new files still there means that neither was renamed, so the old pair is whole and
         // the new files can go. In the next row only LASTREAD.ORV is left: USERS.ORV has already
         // taken its place, and the replacement must be finished rather than undone.
         b.WriteBytes(kNewUsersFile, b.Bytes("USERS.BBS"));
         b.WriteBytes(kNewLastReadFile, b.Bytes("LASTREAD.BBS"));
       },
       {{"USERS.ORV", "left by a stopped pack or sort", "start-up removes it"},
        {"LASTREAD.ORV", "left by a stopped pack or sort", "start-up removes it"}}},
      {"cut_off_between_renames",
       [](TestBoard& b) { b.WriteBytes(kNewLastReadFile, b.Bytes("LASTREAD.BBS")); },
       {{"LASTREAD.ORV", "new file of a replacement cut off", "start-up puts it in place"}}},
      {"marker", [](TestBoard& b) { b.WriteBytes(kReplacementMarker, {'U'}); },
       {{"USERS.RPL", "replacement marker left by a stop", "start-up completes the replacement it names"}}},
      {"temporary", [](TestBoard& b) { b.WriteBytes(".USERS.RPL.a1B2c3", {}); },
       {{".USERS.RPL.a1B2c3", "temporary file left by a stop", "start-up removes it"}}},
      {"message_counters_sound", Base({{1, 1}, {0xFFFF, 1}, {3, 2}}, {0, 4, 2, 1, 1, 2, 1}), {}},
      {"message_counters",
       Base({{1, 1}, {2, 3}, {3, 3}, {0xFFFF, 1}}, {2, 2, 4, 1, 2, 3, 2, 200, 1}),
       {{kInfoAndIndex, "total disagrees with MSGIDX.BBS", "MSGINFO.BBS 4, MSGIDX.BBS 3 messages"},
        {kInfoAndIndex, "board 1 disagrees with MSGIDX.BBS", "MSGINFO.BBS 2, MSGIDX.BBS 1 messages"},
        {kInfoAndIndex, "board 200 disagrees with MSGIDX.BBS", "MSGINFO.BBS 1, MSGIDX.BBS 0 messages"},
        {kInfoAndIndex, "highest number disagrees with MSGIDX.BBS", "MSGINFO.BBS 2, MSGIDX.BBS lists message 3"},
        {kInfoAndIndex, "lowest number disagrees with MSGIDX.BBS", "MSGINFO.BBS 2, MSGIDX.BBS lists message 1"}}},
      {"posted_here",
       [](TestBoard& b) {
         // The counters here come from MessageBase itself and not from this test, so the row shows
         // that the check agrees with what the program writes. Two messages on board 7 need a
         // count above 1, and board 200 uses the last counter in the file.
         hudson::MessageBase base;
         ASSERT_FALSE(base.Open(b.dir()));
         for (int board : {7, 7, 200}) {
           // A failed ASSERT leaves only this lambda. The test body still goes on to check the
           // board.
           ASSERT_EQ(base.Append({board, "10:00", "01-03-27", "Ola", "Sam", "Hi", {'H', 'i'}}, std::chrono::milliseconds(0)).outcome,
                     hudson::AppendResult::Posted);
         }
       },
       {}},
      {"most_users",
       [](TestBoard& b) {
         b.bbs.SetExtendedLastRead(false);
         b.Write();
         // Ends at exactly 32768 records, the largest number the check accepts.
         Grow(b, "USERS.BBS", (kMaxRecords - 3) * UserRecord::kSize);
       },
       {}},
      {"flag_text_of_the_fields_length",
       [](TestBoard& b) {
         // Sets the length byte of the text for flag B3: the bank counts from 0 and the flag from
         // 1. A length of 32 fills the field and is still allowed.
         b.config.bytes()[ProgramConfig::FlagDescriptionAt(1, 3)] = 32;
         b.Write();
       },
       {}},
      {"flag_text_too_long_in_bank_d",
       [](TestBoard& b) {
         // Bank 3, flag 8 is D8, the last of the flags, and 33 is the first length that is too
         // long.
         b.config.bytes()[ProgramConfig::FlagDescriptionAt(3, 8)] = 33;
         b.Write();
       },
       {{"", "text longer than its field", "flag D8: length 33, the field holds 32"}}},
      {"flag_text_too_long",
       [](TestBoard& b) {
         b.config.bytes()[ProgramConfig::FlagDescriptionAt(1, 3)] = 40;
         b.Write();
       },
       {{"", "text longer than its field", "flag B3: length 40, the field holds 32"}}},
  };
  return rows;
}

// The parameter is an index into Rows(), looked up both by the test and by the function that names
// it.
class BoardCheckTable : public ::testing::TestWithParam<std::size_t> {};

// Takes the directory's contents after the damage and again after the check, so the damage itself
// does not count as a change.
TEST_P(BoardCheckTable, NamesEachProblemAndWritesNothing) {
  const Row& row = Rows()[GetParam()];
  CheckBoardFixture board;
  row.damage(board);
  std::vector<BoardProblem> expected = row.problems;
  for (BoardProblem& p : expected) {
    if (p.file.empty()) p.file = board.file("ORV.CFG").string();
  }
  // Keyed by file name, so a file added, removed or changed shows up in the comparison, and the
  // order in which the directory is read does not matter.
  std::map<std::string, std::vector<std::uint8_t>> before;
  for (const auto& entry : std::filesystem::directory_iterator(board.dir())) {
    before[entry.path().filename().string()] = board.Bytes(entry.path().filename().string());
  }
  EXPECT_EQ(CheckBoard(board.dir(), board.dir()), expected);
  std::map<std::string, std::vector<std::uint8_t>> after;
  for (const auto& entry : std::filesystem::directory_iterator(board.dir())) {
    after[entry.path().filename().string()] = board.Bytes(entry.path().filename().string());
  }
  EXPECT_EQ(after, before);
}

// The range stops before Rows().size(), so a row added to the table is run without any change
// here.
INSTANTIATE_TEST_SUITE_P(Damages, BoardCheckTable, ::testing::Range<std::size_t>(0, Rows().size()),
                         [](const auto& param) { return std::string(Rows()[param.param].name); });

// The steps share one board and each adds to the damage of the one before, so their order matters.
TEST(MaintExitCodes, SoundDamagedUsageAndTheBoardsOwnFailure) {
  CheckBoardFixture board;
  EXPECT_EQ(RunMaintOn(board, {"check"}).code, 0);
  // USERS.BBS grows from 3 * 158 = 474 to 475 bytes, which leaves a remainder of 1.
  Grow(board, "USERS.BBS", 1);
  const MaintRun damaged = RunMaintOn(board, {"check", "--json"});
  EXPECT_EQ(damaged.code, kExitDataError);
  EXPECT_EQ(damaged.out,
            "[\n  {\"file\": \"USERS.BBS\", \"problem\": \"part record at the end\", "
            "\"detail\": \"1 bytes after 3 records of 158\"}\n]\n");
  // The board is still damaged here, yet the wrong option decides the exit code.
  const MaintRun usage = RunMaintOn(board, {"check", "--yaml"});
  EXPECT_EQ(usage.code, kExitUsage);
  EXPECT_EQ(usage.err, "orv-maint: unknown option '--yaml'\nTry 'orv-maint --help'.\n");
  board.Remove("USERS.BBS");
  const MaintRun missing = RunMaintOn(board, {"check"});
  EXPECT_EQ(missing.code, 1);
  // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(missing.err.rfind("Error #1: ", 0), 0u) << missing.err;
  board.Remove("CONFIG.BBS");
  // USERS.BBS is still gone too, so the 9 shows that the failure on CONFIG.BBS comes first.
  EXPECT_EQ(RunMaintOn(board, {"check"}).code, 9);
}

// A sort's new files beside a sort still running are no stopped pass's
// leftovers, and a check reading the pair would make the sort give up.
TEST(MaintExitCodes, ACheckBesideARunningPassSaysSoAndReadsNothing) {
#ifndef ORV_FAULT_INJECTION
  // Ends the test here, as without fault injection the sort would not stop at the named point.
  GTEST_SKIP() << "built without fault injection";
#endif
  CheckBoardFixture board;
  const PairBytes before = ReadPair(board.dir());
  PausedRun sort(board.dir(),
                 [](ScriptedConsole& c) {
                   // The keys start the sort and then leave the program, so that its process can
                   // end with status 0 once it is resumed.
                   c.Press(Ext(scan::kAltF4)).Press(Key{'s', scan::OfChar('s')});
                   c.Press(kEscKey).Press(kEscKey);
                 },
                 "users-orv-written");
  // The check must not start before this point is reached, or it could find the board before the
  // sort has begun.
  ASSERT_EQ(sort.WaitForPause(), "users-orv-written");
  const MaintRun check = RunMaintOn(board, {"check"});
  EXPECT_EQ(check.code, kExitRefused);
  EXPECT_EQ(check.out, "");
  EXPECT_EQ(check.err, "orv-maint: a pack or sort is running on this board; check it again when it is done\n");
  // Has to come before Wait(), which would otherwise wait for a process that stands still.
  sort.Resume();
  const int status = sort.Wait();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The sort went through: its files replaced the board's.
  EXPECT_FALSE(ReadPair(board.dir()) == before);
  // The same board is now sound, so the refusal above came from the running sort and not from the
  // files.
  EXPECT_EQ(RunMaintOn(board, {"check"}).code, 0);
}

// Each quote and each backslash gets a backslash before it, so the pair \" in the path comes out
// as \\\".
TEST(BoardCheckJson, QuotesAndBackslashesInTheFileAreEscaped) {
  EXPECT_EQ(ProblemsJson({{"C:\\BBS\\\"X\".BBS", "p", "d"}}),
            "[\n  {\"file\": \"C:\\\\BBS\\\\\\\"X\\\".BBS\", \"problem\": \"p\", \"detail\": \"d\"}\n]\n");
}

// Calls RunMaint directly on the current directory, which need not hold a board: both options must
// succeed without one. The two calls share err, so the last line covers both.
TEST(MaintExitCodes, HelpAndVersionOnStdout) {
  std::ostringstream out, err;
  EXPECT_EQ(RunMaint({"--help"}, std::filesystem::path("."), out, err), 0);
  EXPECT_EQ(out.str().rfind("usage: orv-maint", 0), 0u);
  std::ostringstream version;
  EXPECT_EQ(RunMaint({"--version"}, std::filesystem::path("."), version, err), 0);
  EXPECT_EQ(version.str().rfind("orv-maint (Orvane) 1.30", 0), 0u);
  EXPECT_TRUE(err.str().empty());
}

}  // namespace
}  // namespace orv::test

#include "data/RecordBlockReader.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ProgramEnd.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

constexpr std::size_t kRec = 4;
constexpr int kRecords = 2 * RecordBlockReader::kRecordsPerBlock + 10;  // three blocks

// Record n holds n in its first two bytes.
std::vector<std::uint8_t> NumberedRecords(int records) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(records) * kRec);
  for (int n = 0; n < records; ++n) {
    bytes[static_cast<std::size_t>(n) * kRec] = static_cast<std::uint8_t>(n);
    bytes[static_cast<std::size_t>(n) * kRec + 1] = static_cast<std::uint8_t>(n >> 8);
  }
  return bytes;
}

int NumberIn(std::span<const std::uint8_t> record) { return record[0] | record[1] << 8; }

struct Board {
  TempDir dir;
  std::filesystem::path path = dir / "USERS.BBS";
  RecordFile file;
  explicit Board(int records) {
    WriteBytes(path, NumberedRecords(records));
    file.Open(path, kRec, FileAccess::ReadOnly);
  }
};

// Every record once, in file order, at its number, whether taken one by one
// or a block at a time; the digest is that of the records handed out.
TEST(RecordBlockReader, HandsOutEveryRecordInFileOrderAndDigestsIt) {
  Board board(kRecords);
  RecordDigest one, expected;
  RecordBlockReader records(board.file, {.digest = &one});
  int n = 0;
  while (const std::optional<NumberedRecord> record = records.Next()) {
    EXPECT_EQ(record->number, n);
    EXPECT_EQ(NumberIn(record->bytes), n);
    expected.Add(n, record->bytes);
    ++n;
  }
  EXPECT_EQ(n, kRecords);
  EXPECT_TRUE(one == expected);

  RecordDigest blocks;
  RecordBlockReader inBlocks(board.file, {.records = kRecords - 1, .digest = &blocks});
  ASSERT_TRUE(inBlocks.Next());  // the rest of the first block comes next
  std::vector<int> firsts;
  int handedOut = 1;
  while (const std::optional<RecordBlock> block = inBlocks.NextBlock()) {
    firsts.push_back(block->first);
    EXPECT_EQ(NumberIn(block->bytes), block->first);
    handedOut += block->records;
  }
  EXPECT_EQ(firsts, (std::vector<int>{1, RecordBlockReader::kRecordsPerBlock, 2 * RecordBlockReader::kRecordsPerBlock}));
  EXPECT_EQ(handedOut, kRecords - 1);
}

// Another program shortens the file after the first block was read: a scan
// ends where the file ends now, a pass that counted the file gets the
// records still there and then the run-time report.
TEST(RecordBlockReader, AFileShortenedMeanwhileEndsTheScanOrThePass) {
  const int kept = RecordBlockReader::kRecordsPerBlock + 5;
  const auto shorten = [&](const Board& board) {
    std::filesystem::resize_file(board.path, static_cast<std::uintmax_t>(kept) * kRec + 2);
  };
  {
    Board board(kRecords);
    RecordBlockReader scan(board.file);
    ASSERT_TRUE(scan.Next());
    shorten(board);
    int last = 0;
    while (const std::optional<NumberedRecord> record = scan.Next()) last = record->number;
    EXPECT_EQ(last, kept - 1);
  }
  {
    Board board(kRecords);
    RecordBlockReader pass(board.file, {.records = kRecords});
    pass.NextOrRuntimeError();
    shorten(board);
    int record = 1;
    try {
      for (; record < kRecords; ++record) EXPECT_EQ(NumberIn(pass.NextOrRuntimeError().bytes), record);
      ADD_FAILURE() << "read past the end";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.code(), 100);
      EXPECT_NE(std::string(end.what()).find("USERS.BBS read"), std::string::npos) << end.what();
    }
    EXPECT_EQ(record, kept);
  }
}

// A file grown meanwhile: a scan reads on as far as it reaches, a counted
// reading stops at its count.
TEST(RecordBlockReader, AFileGrownMeanwhileIsReadAsFarAsItReachesOrToTheCount) {
  const int before = RecordBlockReader::kRecordsPerBlock + 10;
  Board board(before);
  RecordBlockReader scan(board.file), counted(board.file, {.records = before});
  ASSERT_TRUE(scan.Next());
  ASSERT_TRUE(counted.Next());
  WriteBytes(board.path, NumberedRecords(kRecords));
  int scanned = 1, countedRecords = 1;
  while (scan.Next()) ++scanned;
  while (counted.Next()) ++countedRecords;
  EXPECT_EQ(scanned, kRecords);
  EXPECT_EQ(countedRecords, before);
}

// A read that fails (a descriptor of a directory: EISDIR) ends the program
// with the run-time report, or, when asked, ends the records and says so.
TEST(RecordBlockReader, AFailedReadEndsTheProgramOrTheRecords) {
  const TempDir dir;
  RecordFile file;
  file.Adopt(dir / "USERS.BBS", kRec, FileDescriptor(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY)));
  RecordBlockReader told(file, {.failure = ReadFailure::EndsTheRecords});
  EXPECT_FALSE(told.Next());
  EXPECT_TRUE(told.ReadFailed());
  RecordBlockReader ended(file);
  try {
    ended.Next();
    ADD_FAILURE() << "the read did not fail";
  } catch (const ProgramEnd& end) {
    EXPECT_NE(std::string(end.what()).find("USERS.BBS read"), std::string::npos) << end.what();
  }
}

}  // namespace
}  // namespace orv::test

/*
 * Checks RecordFile on small files in a temporary directory: counting, reading, writing,
 * truncating and the ways these fail. Records have four bytes, and the files are filled with a
 * running number, so the bytes read show where they came from. Open and the Try calls report
 * failure by their result, while ReadAt on a closed file, or a counted scan that runs out of
 * records, throws ProgramEnd with a run-time error code.
 */
#include "data/RecordFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "data/RecordBlockReader.h"
#include "platform/ProgramEnd.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

constexpr std::size_t kRec = 4;

// A byte holds its own offset, so record 1 of a file made from this reads 4, 5, 6, 7. The lengths
// used here stay far below 256, where the numbers would start again at 0.
std::vector<std::uint8_t> Numbered(std::size_t n) {
  std::vector<std::uint8_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(i);
  return v;
}

TEST(RecordFile, CountsWholeRecordsAndKeepsThePartRecord) {
  TempDir dir;
  const auto file = dir / "USERS.BBS";
  // Fourteen bytes are three whole records and two bytes over. Writing record 1 must replace bytes
  // 4 to 7 and leave the two at the end as they were.
  WriteBytes(file, Numbered(3 * kRec + 2));
  RecordFile f;
  ASSERT_TRUE(f.Open(file, kRec));
  EXPECT_EQ(f.Count(), 3);
  const std::array<std::uint8_t, kRec> record{0xA0, 0xA1, 0xA2, 0xA3};
  f.WriteAt(1, record);
  f.Close();
  std::vector<std::uint8_t> expected = Numbered(3 * kRec + 2);
  std::copy(record.begin(), record.end(), expected.begin() + kRec);
  EXPECT_EQ(ReadBytes(file), expected);
}

TEST(RecordFile, RecordsAreReadAndWrittenAtTheirNumbers) {
  TempDir dir;
  const auto file = dir / "DATA.BBS";
  WriteBytes(file, Numbered(2 * kRec));
  RecordFile f;
  ASSERT_TRUE(f.Open(file, kRec));
  std::array<std::uint8_t, kRec> got{};
  f.ReadAt(1, got);
  EXPECT_EQ(got, (std::array<std::uint8_t, kRec>{4, 5, 6, 7}));
  f.WriteAt(2, std::array<std::uint8_t, kRec>{9, 9, 9, 9});  // appends behind the last record
  EXPECT_EQ(f.Count(), 3);
  f.ReadAt(2, got);
  EXPECT_EQ(got, (std::array<std::uint8_t, kRec>{9, 9, 9, 9}));
  // A scan reads on from where it was, whatever was written meanwhile.
  RecordBlockReader scan(f);
  // Takes record 0, so the scan stands at record 1 when the write to record 2 moves to another
  // place in the file.
  scan.Next();
  f.WriteAt(2, std::array<std::uint8_t, kRec>{8, 8, 8, 8});
  const std::optional<NumberedRecord> next = scan.Next();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->number, 1);
  EXPECT_TRUE(std::ranges::equal(next->bytes, std::array<std::uint8_t, kRec>{4, 5, 6, 7}));
}

TEST(RecordFile, TruncateCutsBackToALength) {
  TempDir dir;
  const auto file = dir / "DATA.BBS";
  WriteBytes(file, Numbered(2 * kRec + 1));
  RecordFile f;
  ASSERT_TRUE(f.Open(file, kRec));
  // Size counts bytes, the part record included: 9 here, although the file holds two whole
  // records.
  EXPECT_EQ(f.Size(), 2 * kRec + 1);
  ASSERT_TRUE(f.TryTruncate(kRec));
  EXPECT_EQ(f.Count(), 1);
}

TEST(RecordFile, ReadPastTheEndIsRuntimeError100) {
  TempDir dir;
  const auto file = dir / "USERS.BBS";
  WriteBytes(file, Numbered(kRec + 2));
  RecordFile f;
  ASSERT_TRUE(f.Open(file, kRec));
  // The count asks for two records, but the six bytes of the file hold one whole record, so the
  // second request fails instead of ending the scan quietly.
  RecordBlockReader scan(f, {.records = 2});
  scan.NextOrRuntimeError();
  try {
    scan.NextOrRuntimeError();  // only the part record lies here
    FAIL() << "no error";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code(), 100);
    // A search from the end limited to position 0 finds the text only at the start of the message.
    EXPECT_EQ(std::string(end.what()).rfind("Runtime error 100 at ", 0), 0U) << end.what();
    EXPECT_NE(std::string(end.what()).find("USERS.BBS"), std::string::npos) << end.what();
  }
}

// A failed Open leaves the file closed, and openError gives the reason as a portable error
// condition.
TEST(RecordFile, OpenOfAMissingFileFails) {
  TempDir dir;
  RecordFile f;
  EXPECT_FALSE(f.Open(dir / "NOWHERE.BBS", kRec));
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(f.openError(), std::errc::no_such_file_or_directory);
  EXPECT_FALSE(f.Open(dir.path(), kRec));  // a directory is no record file
  EXPECT_EQ(f.openError(), std::errc::is_a_directory);
}

TEST(RecordFile, AFileOpenedForReadingIsNeverWritten) {
  TempDir dir;
  const auto file = dir / "USERS.BBS";
  WriteBytes(file, Numbered(2 * kRec));
  RecordFile f;
  ASSERT_TRUE(f.Open(file, kRec, FileAccess::ReadOnly));
  std::array<std::uint8_t, kRec> got{};
  f.ReadAt(1, got);
  EXPECT_EQ(got, (std::array<std::uint8_t, kRec>{4, 5, 6, 7}));
  // Writing to a file opened for reading is refused by the return value, without ending the
  // program. The bytes on disk are compared after Close to show that nothing got through.
  EXPECT_FALSE(f.TryWriteAt(0, got));
  f.Close();
  EXPECT_EQ(ReadBytes(file), Numbered(2 * kRec));
  // POSIX lets a directory be opened for reading, so this mode needs its own check to report
  // is_a_directory.
  EXPECT_FALSE(f.Open(dir.path(), kRec, FileAccess::ReadOnly));
  EXPECT_EQ(f.openError(), std::errc::is_a_directory);
}

TEST(RecordFile, UseOfAClosedFileIsRuntimeError103) {
  RecordFile f;
  std::array<std::uint8_t, kRec> got{};
  try {
    f.ReadAt(0, got);
    FAIL() << "no error";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code(), 103);
  }
}

}  // namespace
}  // namespace orv::test

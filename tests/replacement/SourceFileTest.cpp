#include "replacement/SourceFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>

#include "data/FileFingerprint.h"
#include "platform/ProgramEnd.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

constexpr std::size_t kRecordSize = 400;

// A file of `records` records, each filled with bytes of its own number.
std::vector<std::uint8_t> NumberedRecords(int records) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(records) * kRecordSize);
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const std::size_t record = at / kRecordSize;
    bytes[at] = static_cast<std::uint8_t>(at % 2 == 0 ? record : record >> 8);
  }
  return bytes;
}

// The first `count` records handed out in file order.
void ReadInFileOrder(SourceFile& source, int count) {
  RecordBlockReader records = source.InFileOrder();
  for (int record = 0; record < count; ++record) records.NextOrRuntimeError();
}

// Records in any order, several pieces' worth, come out in that order byte
// for byte, read once each: the digest is that of a reading in file order.
TEST(SourceFile, RecordsInAnOrderComeOutInItAndDigestAsReadInFileOrder) {
  const TempDir dir;
  constexpr int kRecords = 6000;  // nearly three pieces
  const std::vector<std::uint8_t> file = NumberedRecords(kRecords);
  WriteBytes(dir / "USERS.BBS", file);
  std::vector<int> shuffled(kRecords);
  std::iota(shuffled.begin(), shuffled.end(), 0);
  std::shuffle(shuffled.begin() + 1, shuffled.end(), std::mt19937(7));
  std::vector<int> reversed(shuffled.size());
  std::reverse_copy(shuffled.begin(), shuffled.end(), reversed.begin());
  for (const std::vector<int>* order : {&shuffled, &reversed}) {
    SourceFile inOrder(dir / "USERS.BBS", kRecordSize);
    std::vector<std::uint8_t> out;
    int pieces = 0;
    inOrder.ReadInOrder(*order, [&](std::span<const std::uint8_t> piece) {
      out.insert(out.end(), piece.begin(), piece.end());
      ++pieces;
    });
    EXPECT_GE(pieces, 3);
    std::vector<std::uint8_t> expected;
    for (const int record : *order) {
      const auto from = file.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(record) * kRecordSize);
      expected.insert(expected.end(), from, from + static_cast<std::ptrdiff_t>(kRecordSize));
    }
    EXPECT_EQ(out, expected);
    SourceFile inFileOrder(dir / "USERS.BBS", kRecordSize);
    ReadInFileOrder(inFileOrder, kRecords);
    EXPECT_TRUE(inOrder.ReadAlike(inFileOrder));
    EXPECT_TRUE(inOrder.StillAsRead());
  }
}

TEST(SourceFile, ARecordPastTheEndEndsWithTheRuntimeReport) {
  const TempDir dir;
  WriteBytes(dir / "USERS.BBS", NumberedRecords(3));
  SourceFile source(dir / "USERS.BBS", kRecordSize);
  const std::vector<int> order{0, 2, 3};
  try {
    source.ReadInOrder(order, [](std::span<const std::uint8_t>) {});
    ADD_FAILURE() << "read past the end";
  } catch (const ProgramEnd& end) {
    EXPECT_NE(std::string(end.what()).find("USERS.BBS read"), std::string::npos) << end.what();
  }
}

// Another program swaps two records and puts the modification time back: the
// size and time are the same, the records are not where the pass read them.
TEST(SourceFile, TwoRecordsSwappedWithSizeAndTimeKeptAreNoticed) {
  const TempDir dir;
  std::vector<std::uint8_t> file = NumberedRecords(5);
  WriteBytes(dir / "USERS.BBS", file);
  SourceFile source(dir / "USERS.BBS", kRecordSize);
  ReadInFileOrder(source, 5);
  ASSERT_TRUE(source.StillAsRead());
  const auto modified = std::filesystem::last_write_time(dir / "USERS.BBS");
  std::swap_ranges(file.begin() + kRecordSize, file.begin() + 2 * kRecordSize, file.begin() + 2 * kRecordSize);
  WriteBytes(dir / "USERS.BBS", file);
  std::filesystem::last_write_time(dir / "USERS.BBS", modified);
  EXPECT_FALSE(source.StillAsRead());
}

FileDescriptor OpenForReading(const std::filesystem::path& path) {
  return FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

// A reading's fingerprint is that of the file read whole: from the reading's
// digest where it read every record (a part record at the end read on its
// own), from the file where it did not.
TEST(SourceFile, AReadingsFingerprintIsThatOfTheFileReadWhole) {
  struct Case {
    const char* name;
    int records;
    std::size_t partBytes;
    int read;  // records read in file order; -1: all of them, in another order
  };
  const Case cases[] = {
      {"whole records, all read", 5, 0, 5},
      {"a part record after them", 5, 7, 5},
      {"all read in another order", 6, 3, -1},
      {"some read", 5, 0, 3},
      {"an empty file", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempDir dir;
    std::vector<std::uint8_t> file = NumberedRecords(c.records);
    file.insert(file.end(), c.partBytes, 0xA5);
    WriteBytes(dir / "USERS.BBS", file);
    SourceFile source(dir / "USERS.BBS", kRecordSize);
    if (c.read < 0) {
      std::vector<int> order(static_cast<std::size_t>(c.records));
      std::iota(order.rbegin(), order.rend(), 0);
      source.ReadInOrder(order, [](std::span<const std::uint8_t>) {});
    } else {
      ReadInFileOrder(source, c.read);
    }
    EXPECT_EQ(source.ReadWhole(), c.read != 3);
    const std::optional<FileFingerprint> fromReading = source.Fingerprint(OpenForReading(dir / "USERS.BBS"));
    const std::optional<FileFingerprint> whole = FingerprintOf(dir / "USERS.BBS", kRecordSize);
    ASSERT_TRUE(fromReading && whole);
    EXPECT_EQ(*fromReading, *whole);
  }
}

// The records are not read again for the fingerprint: the pass's checks
// before it (StillAsRead, or its lease) are what prove them unchanged.
TEST(SourceFile, AWholeReadingsFingerprintDoesNotReadTheRecordsAgain) {
  const TempDir dir;
  std::vector<std::uint8_t> file = NumberedRecords(4);
  WriteBytes(dir / "USERS.BBS", file);
  SourceFile source(dir / "USERS.BBS", kRecordSize);
  ReadInFileOrder(source, 4);
  const std::optional<FileFingerprint> before = FingerprintOf(dir / "USERS.BBS", kRecordSize);
  const auto modified = std::filesystem::last_write_time(dir / "USERS.BBS");
  file[kRecordSize] ^= 1;
  WriteBytes(dir / "USERS.BBS", file);
  std::filesystem::last_write_time(dir / "USERS.BBS", modified);
  const std::optional<FileFingerprint> fromReading = source.Fingerprint(OpenForReading(dir / "USERS.BBS"));
  ASSERT_TRUE(before && fromReading);
  EXPECT_EQ(fromReading->digest, before->digest);
  EXPECT_FALSE(source.StillAsRead());
}

}  // namespace
}  // namespace orv::test

#include "replacement/SourceFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>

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
    RecordBlockReader records = inFileOrder.InFileOrder();
    for (int record = 0; record < kRecords; ++record) records.NextOrRuntimeError();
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
  RecordBlockReader records = source.InFileOrder();
  for (int record = 0; record < 5; ++record) records.NextOrRuntimeError();
  ASSERT_TRUE(source.StillAsRead());
  const auto modified = std::filesystem::last_write_time(dir / "USERS.BBS");
  std::swap_ranges(file.begin() + kRecordSize, file.begin() + 2 * kRecordSize, file.begin() + 2 * kRecordSize);
  WriteBytes(dir / "USERS.BBS", file);
  std::filesystem::last_write_time(dir / "USERS.BBS", modified);
  EXPECT_FALSE(source.StillAsRead());
}

}  // namespace
}  // namespace orv::test

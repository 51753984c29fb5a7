#pragma once
// A file of fixed-size records read from its first record on, many records
// a read: the one way the scans and the passes read USERS.BBS (and
// LASTREAD.BBS) in file order. A record is handed out where it lies in the
// reader's block, not copied: its bytes stay valid until the next read.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "data/RecordDigest.h"
#include "data/RecordFile.h"

namespace orv {

// What a read that fails (not one that meets the end of the file) does.
enum class ReadFailure {
  RuntimeError,    // ends the program with the run-time report
  EndsTheRecords,  // ends the records; ReadFailed() says so
};

struct NumberedRecord {
  int number;
  std::span<const std::uint8_t> bytes;
};

// Whole records in file order, the first one's number.
struct RecordBlock {
  int first;
  int records;
  std::span<const std::uint8_t> bytes;
};

struct BlockReading {
  static constexpr int kAsFarAsTheFileReaches = std::numeric_limits<int>::max();
  // The records to read: the file's count when a pass began, or as far as
  // the file reaches while it is read.
  int records = kAsFarAsTheFileReaches;
  // Given every record read, in file order.
  RecordDigest* digest = nullptr;
  ReadFailure failure = ReadFailure::RuntimeError;
};

class RecordBlockReader {
 public:
  // About 64 KiB of USERS.BBS a read.
  static constexpr int kRecordsPerBlock = 400;

  explicit RecordBlockReader(const RecordFile& file, BlockReading how = {});
  RecordBlockReader(RecordBlockReader&&) = default;

  // The next record; none after the last one to read, or where the file
  // ends now (another program may shorten it meanwhile).
  std::optional<NumberedRecord> Next();
  // The next record, which must be in the file: one it does not hold ends
  // the program with the run-time report ("NAME read"), after the records
  // before it. Past the records to read, one is read on its own.
  NumberedRecord NextOrRuntimeError();
  // The records of the last block not yet handed out, else the next block;
  // none as Next() gives none.
  std::optional<RecordBlock> NextBlock();
  // A read failed (with ReadFailure::EndsTheRecords).
  bool ReadFailed() const { return failed_; }

 private:
  // Reads up to `records` records from next_; false when it gives none.
  bool ReadBlock(int records);
  NumberedRecord Take();
  int RecordsToRead() const { return std::min(kRecordsPerBlock, how_.records - next_); }

  const RecordFile& file_;
  const BlockReading how_;
  const std::size_t recordSize_;
  std::vector<std::uint8_t> block_;
  int next_ = 0;        // the record handed out next
  int blockFirst_ = 0;  // the records in block_: blockFirst_ .. blockEnd_ - 1
  int blockEnd_ = 0;
  bool fileEnded_ = false;  // the last read met the end of the file
  bool failed_ = false;
};

}  // namespace orv

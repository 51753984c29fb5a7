/*
 * Hands out records in file order from a buffer that is refilled once next_ reaches blockEnd_.
 * Single records and whole blocks share this position, so the calls can be mixed. The digest
 * receives records as they are handed out, not when they are read.
 */
#include "data/RecordBlockReader.h"

#include <algorithm>

namespace orv {

RecordBlockReader::RecordBlockReader(const RecordFile& file, BlockReading how)
    : file_(file), how_(how), recordSize_(file.recordSize()) {}

bool RecordBlockReader::ReadBlock(int records) {
  // The count is zero or less once next_ has reached the limit. After a short or failed read no
  // other read is tried.
  if (records <= 0 || fileEnded_ || failed_) return false;
  // Resizing and reading reuse the buffer, which ends the life of spans given out before.
  block_.resize(static_cast<std::size_t>(records) * recordSize_);
  int got = 0;
  if (how_.failure == ReadFailure::RuntimeError) {
    got = file_.ReadRecordsAt(next_, block_);
  } else if (const std::optional<int> read = file_.TryReadRecordsAt(next_, block_)) {
    got = *read;
  } else {
    failed_ = true;
    return false;
  }
  blockFirst_ = next_;
  blockEnd_ = next_ + got;
  // A file ending exactly with a block is noticed only by the next read, which gets 0 records.
  fileEnded_ = got < records;
  return got > 0;
}

NumberedRecord RecordBlockReader::Take() {
  const auto at = static_cast<std::size_t>(next_ - blockFirst_) * recordSize_;
  const NumberedRecord record{next_++, std::span<const std::uint8_t>(block_).subspan(at, recordSize_)};
  if (how_.digest) how_.digest->Add(record.number, record.bytes);
  return record;
}

std::optional<NumberedRecord> RecordBlockReader::Next() {
  if (next_ == blockEnd_ && !ReadBlock(RecordsToRead())) return std::nullopt;
  return Take();
}

NumberedRecord RecordBlockReader::NextOrRuntimeError() {
  // Asks for at least one record, even when the limit is used up.
  if (next_ == blockEnd_ && !ReadBlock(std::max(1, RecordsToRead()))) file_.RaiseMissingRecord();
  return Take();
}

std::optional<RecordBlock> RecordBlockReader::NextBlock() {
  if (next_ == blockEnd_ && !ReadBlock(RecordsToRead())) return std::nullopt;
  const auto at = static_cast<std::size_t>(next_ - blockFirst_) * recordSize_;
  // After three single records from a block of 400, this gives 397 records starting at the fourth.
  const RecordBlock block{next_, blockEnd_ - next_, std::span<const std::uint8_t>(block_).subspan(at)};
  if (how_.digest) {
    for (int k = 0; k < block.records; ++k) {
      how_.digest->Add(next_ + k, block.bytes.subspan(static_cast<std::size_t>(k) * recordSize_, recordSize_));
    }
  }
  next_ = blockEnd_;
  return block;
}

}  // namespace orv

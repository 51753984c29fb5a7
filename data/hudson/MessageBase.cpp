/*
 * Appends messages to the five files of the base and checks whether those files agree. Append
 * locks MSGINFO.BBS, looks for damage, lets CompleteStoppedPosting finish an interrupted message,
 * compares the record counts, and only then numbers and writes the new one. One MessageInfo, read
 * under the lock, carries the counters through these steps and goes back to the file at the end.
 * The public checks take no lock themselves and, like Append, need the files opened by Open first.
 */
#include "data/hudson/MessageBase.h"

#include <algorithm>

#include "data/FieldCodec.h"
#include "platform/DosName.h"
#include "platform/FaultPoint.h"
#include "platform/StopSignals.h"
#include "platform/WriteLock.h"

namespace orv::hudson {

namespace {

template <typename Record>
void AppendRecord(RecordFile& file, const Record& record) {
  // Records are numbered from 0, so the count is the number of the first free place.
  file.WriteAt(file.Count(), record);
}

// Records are read this many at a time.
constexpr int kRecordsPerRead = 1024;

// Calls visit(number, record) for every record of the file in order.
template <std::size_t Size, typename Visit>
void ForEachRecord(RecordFile& file, Visit visit) {
  // The count is taken once, so records appended during the scan are not visited. 2500 records are
  // read as 1024, 1024 and 452.
  const int count = file.Count();
  std::vector<std::uint8_t> bytes;
  for (int first = 0; first < count; first += kRecordsPerRead) {
    const int n = std::min(kRecordsPerRead, count - first);
    bytes.resize(static_cast<std::size_t>(n) * Size);
    file.ReadAt(first, bytes);
    for (int i = 0; i < n; ++i) {
      std::array<std::uint8_t, Size> record;
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i) * Size, Size, record.begin());
      visit(first + i, record);
    }
  }
}

// The number an index entry of a deleted message holds.
constexpr std::uint16_t kDeletedNumber = 0xFFFF;

// What MSGIDX.BBS lists of the messages that are there.
struct IndexFigures {
  int total = 0;
  // One element more than there are boards lets the board number serve as the index; element 0
  // stays unused.
  std::array<int, kLastBoard + 1> onBoard{};
  std::optional<std::uint16_t> lowest, highest;
};

std::string Count(int n) { return std::to_string(n); }

// Behind the damage when a posting is refused for it.
constexpr const char* kRefused = ": no message";

}  // namespace

std::optional<BaseFile> MessageBase::Open(const std::filesystem::path& directory, FileAccess access) {
  const struct {
    RecordFile& file;
    std::size_t recordSize;
    BaseFile id;
  } files[] = {
      {index_, kIndexSize, BaseFile::Index},
      {info_, kInfoSize, BaseFile::Info},
      {header_, kHeaderSize, BaseFile::Header},
      {toIndex_, kToIndexSize, BaseFile::ToIndex},
      {text_, kTextBlockSize, BaseFile::Text},
  };
  for (const auto& f : files) {
    if (!f.file.Open(FindDosName(directory, BaseFileName(f.id)), f.recordSize, access)) {
      Close();
      return f.id;
    }
  }
  return std::nullopt;
}

std::optional<std::string> MessageBase::InfoNotWhole() const {
  // A longer file passes, since only its first record is used.
  if (info_.Size() >= kInfoSize) return std::nullopt;
  return "MSGINFO.BBS holds " + std::to_string(info_.Size()) + " of its " + std::to_string(kInfoSize) + " bytes";
}

std::optional<std::string> MessageBase::BlocksPastText() {
  const int blocks = text_.Count();
  std::optional<std::string> first;
  ForEachRecord<kHeaderSize>(header_, [&](int n, const HeaderRecord& record) {
    const MessageHeader header = DecodeHeader(record);
    // The sum is an int, so two 16-bit values cannot wrap. A header with first block 10 and 3
    // blocks needs 13, and a text file of exactly 13 passes.
    const int end = header.firstBlock + header.blockCount;
    // The scan cannot be broken off, so later finds are ignored to keep the first.
    if (end > blocks && !first) {
      first = "MSGHDR.BBS #" + Count(n) + " needs " + Count(end) + " blocks, MSGTXT.BBS holds " + Count(blocks);
    }
  });
  return first;
}

std::vector<CounterDisagreement> MessageBase::InfoDisagreesWithIndex() {
  MessageInfo info;
  // Needs the whole record to be there; InfoNotWhole tells that beforehand.
  info_.ReadAt(0, info.bytes());
  IndexFigures listed;
  ForEachRecord<kIndexSize>(index_, [&](int, const IndexRecord& record) {
    const std::uint16_t number = GetU16(record, 0);
    if (number == kDeletedNumber) return;
    ++listed.total;
    // An entry with a board outside 1 to 200 counts toward the total but toward no board, which
    // also keeps the array index in range.
    if (record[2] >= kFirstBoard && record[2] <= kLastBoard) ++listed.onBoard[record[2]];
    // The first message listed supplies its own number as the starting value for both limits.
    listed.lowest = std::min(listed.lowest.value_or(number), number);
    listed.highest = std::max(listed.highest.value_or(number), number);
  });
  std::vector<CounterDisagreement> found;
  const auto counts = [&](const std::string& counter, int counted, int inIndex) {
    if (counted == inIndex) return;
    found.push_back({counter, "MSGINFO.BBS " + Count(counted) + ", MSGIDX.BBS " + Count(inIndex) + " messages"});
  };
  counts("total", info.Total(), listed.total);
  for (int board = kFirstBoard; board <= kLastBoard; ++board) {
    counts("board " + Count(board), info.OnBoard(board), listed.onBoard[static_cast<std::size_t>(board)]);
  }
  // A highest number above the listed ones is no disagreement, because the last messages may have
  // been deleted. The same holds for a lowest number below them.
  if (listed.highest && info.Highest() < *listed.highest) {
    found.push_back({"highest number", "MSGINFO.BBS " + Count(info.Highest()) + ", MSGIDX.BBS lists message " +
                                           Count(*listed.highest)});
  }
  if (listed.lowest && info.Lowest() > *listed.lowest) {
    found.push_back({"lowest number", "MSGINFO.BBS " + Count(info.Lowest()) + ", MSGIDX.BBS lists message " +
                                          Count(*listed.lowest)});
  }
  return found;
}

// Differing record counts are not looked at here, since a stopped posting shows the same sign and
// may still be completed. Append compares them afterwards.
std::optional<std::string> MessageBase::DamageBeforeCompletion() {
  std::optional<std::string> damage = InfoNotWhole();
  if (!damage) damage = BlocksPastText();
  if (damage) *damage += kRefused;
  return damage;
}

std::uint16_t MessageBase::LastHeaderNumber() {
  const int headers = header_.Count();
  // With 0 for an empty file, RaiseHighest leaves the counters as they are.
  if (headers == 0) return 0;
  HeaderRecord record;
  header_.ReadAt(headers - 1, record);
  return DecodeHeader(record).number;
}

// A posting stopped after its header: the header's number is the next one
// MSGINFO.BBS would count, and the indexes lack its entries (both, or the
// to-index only), or only MSGINFO.BBS lacks it. Its remaining steps are
// done from the header.
std::optional<std::uint16_t> MessageBase::CompleteStoppedPosting(MessageInfo& info) {
  const int headers = header_.Count(), indexes = index_.Count(), toIndexes = toIndex_.Count();
  // With 10 headers, the pairs of index and to-index counts let through are 9 and 9, 10 and 9, 10
  // and 10. The pair 9 and 10 is refused, because the index is written before the to-index.
  if (headers == 0 || indexes > headers || (toIndexes != headers - 1 && toIndexes != headers)) return std::nullopt;
  if (indexes < headers - 1 || indexes < toIndexes) return std::nullopt;
  HeaderRecord record;
  header_.ReadAt(headers - 1, record);
  const MessageHeader header = DecodeHeader(record);
  // Equal record counts alone do not show whether MSGINFO.BBS was written; the number does, as a
  // counted message is no longer one above the highest. The board is checked before RoomFor, which
  // uses it to compute an offset.
  if (header.number != static_cast<std::uint16_t>(info.Highest() + 1) || header.board < kFirstBoard ||
      header.board > kLastBoard || !info.RoomFor(header.board)) {
    return std::nullopt;
  }
  // The steps keep the order of Append, so a stop in here leaves a state that the next posting can
  // complete again.
  if (indexes < headers) AppendRecord(index_, EncodeIndex(header.number, header.board));
  if (toIndexes < headers) AppendRecord(toIndex_, EncodeToIndex(header.to));
  info.CountNewMessage(header.board);
  info_.WriteAt(0, info.bytes());
  return header.number;
}

std::optional<std::string> MessageBase::CountsDisagree() const {
  const int indexes = index_.Count(), toIndexes = toIndex_.Count(), headers = header_.Count();
  if (indexes == toIndexes && indexes == headers) return std::nullopt;
  return "MSGIDX.BBS " + Count(indexes) + ", MSGTOIDX.BBS " + Count(toIndexes) + ", MSGHDR.BBS " + Count(headers) +
         " records";
}

AppendResult MessageBase::Append(const NewMessage& message, std::chrono::milliseconds lockWait) {
  WriteLock lock;
  switch (lock.Acquire(info_.path(), lockWait)) {
    case WriteLock::Outcome::Held: break;
    case WriteLock::Outcome::Busy: return {.outcome = AppendResult::Locked};
    case WriteLock::Outcome::Failed: return {.outcome = AppendResult::Unlockable};
  }
  // Checked before the first write, completion included, so this refusal leaves the files
  // untouched.
  if (std::optional<std::string> damage = DamageBeforeCompletion()) return {.outcome = AppendResult::Damaged, .damage = *damage};
  // A stop asked for from outside waits until the message is whole.
  const HeldStopSignals held;
  MessageInfo info;
  info_.ReadAt(0, info.bytes());
  // Completion also updates info in memory, so the new message is numbered after the completed
  // one. The completed number is reported even when the new message is then refused.
  const std::optional<std::uint16_t> completed = CompleteStoppedPosting(info);
  if (std::optional<std::string> damage = CountsDisagree()) {
    return {.outcome = AppendResult::Damaged, .damage = *damage + kRefused, .completed = completed};
  }

  const std::vector<TextBlock> blocks = EncodeTextBlocks(message.text);
  const int firstBlock = text_.Count();
  // With a highest number of 100 in MSGINFO.BBS and a last header numbered 120, the new message
  // gets 121. This must precede RoomFor, which would otherwise judge by the lower number.
  info.RaiseHighest(LastHeaderNumber());
  if (!info.RoomFor(message.board) || !BlocksAddressable(firstBlock, blocks.size())) {
    return {.outcome = AppendResult::Full, .completed = completed};
  }

  // Counted in memory only; the file keeps the old counters until the last write.
  const std::uint16_t number = info.CountNewMessage(message.board);
  const auto board = static_cast<std::uint8_t>(message.board);
  // A stop before the header is written leaves blocks no header names. The next posting starts
  // behind them, as it takes its first block from the file's count.
  for (std::size_t i = 0; i < blocks.size(); ++i) text_.WriteAt(firstBlock + static_cast<int>(i), blocks[i]);
  FaultPoint("message-text");
  // From here on the header holds the number, board and recipient, which is all that
  // CompleteStoppedPosting needs to write the remaining records.
  AppendRecord(header_, EncodeHeader(MessageHeader{number, static_cast<std::uint16_t>(firstBlock),
                                                   static_cast<std::uint16_t>(blocks.size()), board, message.time,
                                                   message.date, message.to, message.from, message.subject}));
  FaultPoint("message-header");
  AppendRecord(index_, EncodeIndex(number, board));
  FaultPoint("message-index");
  AppendRecord(toIndex_, EncodeToIndex(message.to));
  FaultPoint("message-to-index");
  // Must stay last: counters written earlier would already include the message, and a stopped
  // posting could no longer be recognized by its number.
  info_.WriteAt(0, info.bytes());
  FaultPoint("message-info");
  return {.outcome = AppendResult::Posted, .number = number, .completed = completed};
}

void MessageBase::Close() {
  for (RecordFile* f : {&index_, &info_, &header_, &toIndex_, &text_}) f->Close();
}

}  // namespace orv::hudson

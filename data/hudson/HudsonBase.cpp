/*
 * Converts messages to and from the fixed-size records of the base and keeps the counters of
 * MSGINFO.BBS. Everything here works on byte arrays in memory; reading and writing the files is
 * the caller's part. MessageInfo holds the raw record and changes its counters in place, and
 * RoomFor has to be asked before CountNewMessage.
 */
#include "data/hudson/HudsonBase.h"

#include <algorithm>

#include "data/FieldCodec.h"

namespace orv::hudson {

namespace {

constexpr std::uint16_t kCounterMax = 0xFFFF;
// Readers of the base take number 65535 for the mark of a deleted message.
constexpr std::uint16_t kLastMessageNumber = 0xFFFE;
// A count, not a number: record numbers 0 to 65535 make 65536 blocks.
constexpr std::size_t kBlockRecords = 0x10000;

// Offsets of the header fields a new message sets.
constexpr std::size_t kNumberAt = 0, kFirstBlockAt = 8, kBlockCountAt = 10, kAttributesAt = 24, kBoardAt = 26,
                      kTimeAt = 27, kDateAt = 33, kToAt = 42, kFromAt = 78, kSubjectAt = 114;

}  // namespace

IndexRecord EncodeIndex(std::uint16_t number, std::uint8_t board) {
  IndexRecord record{};
  PutU16(record, 0, number);
  record[2] = board;
  return record;
}

HeaderRecord EncodeHeader(const MessageHeader& header) {
  HeaderRecord record{};
  PutU16(record, kNumberAt, header.number);
  PutU16(record, kFirstBlockAt, header.firstBlock);
  PutU16(record, kBlockCountAt, header.blockCount);
  // The attributes are fixed here and DecodeHeader does not return them, so decoding a stored
  // header and encoding it again would not keep its other bytes.
  record[kAttributesAt] = kPrivateLocal;
  record[kBoardAt] = header.board;
  PutText(record, kTimeAt, kTimeMax, header.time);
  PutText(record, kDateAt, kDateMax, header.date);
  PutText(record, kToAt, kNameMax, header.to);
  PutText(record, kFromAt, kNameMax, header.from);
  PutText(record, kSubjectAt, kSubjectMax, header.subject);
  return record;
}

MessageHeader DecodeHeader(const HeaderRecord& record) {
  // The values are matched to the members by position, so their order must follow MessageHeader;
  // two swapped texts would still compile.
  return MessageHeader{GetU16(record, kNumberAt),          GetU16(record, kFirstBlockAt),
                       GetU16(record, kBlockCountAt),      record[kBoardAt],
                       GetText(record, kTimeAt, kTimeMax), GetText(record, kDateAt, kDateMax),
                       GetText(record, kToAt, kNameMax),   GetText(record, kFromAt, kNameMax),
                       GetText(record, kSubjectAt, kSubjectMax)};
}

ToIndexRecord EncodeToIndex(const std::string& name) {
  ToIndexRecord record{};
  PutText(record, 0, kNameMax, name);
  return record;
}

std::vector<TextBlock> EncodeTextBlocks(std::span<const std::uint8_t> text) {
  std::vector<TextBlock> blocks;
  // A text of 600 bytes gives blocks of 255, 255 and 90. No length exceeds 255, so it fits the
  // single byte in front.
  for (std::size_t at = 0; at < text.size(); at += kBlockTextMax) {
    const std::size_t length = std::min(kBlockTextMax, text.size() - at);
    TextBlock& block = blocks.emplace_back();
    block.fill(0);
    block[0] = static_cast<std::uint8_t>(length);
    std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(at), length, block.begin() + 1);
  }
  return blocks;
}

// Board 1 lies at offset 6 and board 200 at 404, the last two bytes of the record. The board is
// not checked here, so callers must keep it within 1 to 200.
std::size_t MessageInfo::BoardAt(int board) { return kBoardsAt + 2 * static_cast<std::size_t>(board - kFirstBoard); }

std::uint16_t MessageInfo::Lowest() const { return GetU16(bytes_, kLowestAt); }
std::uint16_t MessageInfo::Highest() const { return GetU16(bytes_, kHighestAt); }
std::uint16_t MessageInfo::Total() const { return GetU16(bytes_, kTotalAt); }
std::uint16_t MessageInfo::OnBoard(int board) const { return GetU16(bytes_, BoardAt(board)); }

bool MessageInfo::RoomFor(int board) const {
  // The tests are strict because they look at the counters before the increment: a highest number
  // of 65533 still passes and yields 65534.
  return Highest() < kLastMessageNumber && Total() < kCounterMax && OnBoard(board) < kCounterMax;
}

void MessageInfo::RaiseHighest(std::uint16_t number) {
  if (number > Highest()) PutU16(bytes_, kHighestAt, number);
}

std::uint16_t MessageInfo::CountNewMessage(int board) {
  // The sum is an int and the cast wraps 65535 to 0, which a prior RoomFor rules out.
  const auto next = [](std::uint16_t n) { return static_cast<std::uint16_t>(n + 1); };
  PutU16(bytes_, kHighestAt, next(Highest()));
  PutU16(bytes_, kTotalAt, next(Total()));
  PutU16(bytes_, BoardAt(board), next(OnBoard(board)));
  return Highest();
}

bool BlocksAddressable(int firstBlock, std::size_t blockCount) {
  // The sign is tested before the cast, which would turn a negative number into a huge one. From
  // block 65530, 6 blocks fit and 7 do not.
  return firstBlock >= 0 && static_cast<std::size_t>(firstBlock) + blockCount <= kBlockRecords;
}

}  // namespace orv::hudson

#pragma once
// The Hudson message base the board keeps its mail in, as far as a new
// private message touches it: the record layouts of MSGIDX.BBS, MSGINFO.BBS,
// MSGHDR.BBS, MSGTOIDX.BBS and MSGTXT.BBS and the encoding of one message.
// Integers are little-endian; texts are length-prefixed; every byte a field
// does not fill is zero.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orv::hudson {

constexpr std::size_t kIndexSize = 3, kInfoSize = 406, kHeaderSize = 187, kToIndexSize = 36, kTextBlockSize = 256;
// Characters of message text one MSGTXT.BBS record holds behind its length.
constexpr std::size_t kBlockTextMax = kTextBlockSize - 1;
// MSGINFO.BBS counts the messages of boards 1 .. 200.
constexpr int kFirstBoard = 1, kLastBoard = 200;
// Message attributes of the header: private (bit 3) and local (bit 6).
constexpr std::uint8_t kPrivateLocal = 0x48;
// The maximum lengths of the header's texts.
constexpr std::size_t kTimeMax = 5, kDateMax = 8, kNameMax = 35, kSubjectMax = 72;

using IndexRecord = std::array<std::uint8_t, kIndexSize>;
using HeaderRecord = std::array<std::uint8_t, kHeaderSize>;
using ToIndexRecord = std::array<std::uint8_t, kToIndexSize>;
using TextBlock = std::array<std::uint8_t, kTextBlockSize>;

// The fields of MSGHDR.BBS a new local message sets; the reply links, the
// read count, the net addresses, the cost and the net attributes stay 0.
struct MessageHeader {
  std::uint16_t number = 0;
  std::uint16_t firstBlock = 0;
  std::uint16_t blockCount = 0;
  std::uint8_t board = 0;
  std::string time;  // HH:MM
  std::string date;  // MM-DD-YY
  std::string to;
  std::string from;
  std::string subject;
};

IndexRecord EncodeIndex(std::uint16_t number, std::uint8_t board);
HeaderRecord EncodeHeader(const MessageHeader& header);
// The fields above of a header as stored.
MessageHeader DecodeHeader(const HeaderRecord& record);
ToIndexRecord EncodeToIndex(const std::string& name);
// The text cut into blocks of 255 characters in order; the last block holds
// the rest (1 .. 255 characters). No text gives no blocks.
std::vector<TextBlock> EncodeTextBlocks(std::span<const std::uint8_t> text);

// The one record of MSGINFO.BBS: the lowest and highest message numbers, the
// number of messages, and the number of messages on each board.
class MessageInfo {
 public:
  using Bytes = std::array<std::uint8_t, kInfoSize>;
  static constexpr std::size_t kLowestAt = 0, kHighestAt = 2, kTotalAt = 4, kBoardsAt = 6;

  MessageInfo() { bytes_.fill(0); }
  const Bytes& bytes() const { return bytes_; }
  Bytes& bytes() { return bytes_; }

  std::uint16_t Lowest() const;
  std::uint16_t Highest() const;
  std::uint16_t Total() const;
  std::uint16_t OnBoard(int board) const;  // board 1 .. 200

  // Whether one more message on the board fits the 16-bit counters, its
  // number at most 65534 (65535 marks a deleted message).
  bool RoomFor(int board) const;
  // Makes the highest number at least this one (a number the base gave).
  void RaiseHighest(std::uint16_t number);
  // Counts one more message on the board; returns its number (the highest).
  std::uint16_t CountNewMessage(int board);

 private:
  static std::size_t BoardAt(int board);
  Bytes bytes_;
};

// Whether blocks first .. first + count - 1 all have 16-bit record numbers.
bool BlocksAddressable(int firstBlock, std::size_t blockCount);

}  // namespace orv::hudson

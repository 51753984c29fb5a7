#pragma once
// The layout of ORV.HLP shared by the reader and the help compiler: the
// sizes and offsets of the header, keyword block and page records, and the
// 4-bit codes of the packed page text.
#include <cstddef>
#include <cstdint>
#include <span>

namespace orv::helpfile {

// The leading text ends with this byte; the header follows it.
constexpr std::uint8_t kEndOfText = 0x1A;

// Header offsets, relative to the byte after the leading text.
constexpr std::size_t kHeaderSize = 6197;
constexpr std::size_t kFlagsOffset = 18;
constexpr std::uint8_t kCaseSensitiveFlag = 0x04;
constexpr std::size_t kIndexPageOffset = 20;
constexpr std::size_t kCharTableOffset = 32;  // characters of codes 1..13
constexpr std::size_t kKeywordDistanceOffset = 46;
constexpr std::size_t kPageLimitOffset = 48;
constexpr std::size_t kPageTableOffset = 50;  // 3 bytes per page, entry 0 unused
constexpr std::size_t kPageEntrySize = 3;
constexpr int kMaxPageEntries = static_cast<int>((kHeaderSize - kPageTableOffset) / kPageEntrySize);

// Keyword block: 3 unused bytes, a 16-bit count, then the entries.
constexpr std::size_t kKeywordCountOffset = 3;
constexpr std::size_t kKeywordEntriesOffset = 5;
constexpr int kMaxPrefix = 7;
constexpr int kMaxSuffix = 31;

// How much of the file is read first: the keyword block must lie in it.
constexpr std::size_t kLargeFileSize = 15000;
constexpr std::size_t kLargeFirstRead = 10000;

// Page records.
constexpr std::size_t kPageBufferSize = 800;
constexpr std::size_t kTextLengthOffset = 1;
constexpr std::size_t kTextOffset = 3;
// Offsets of the fields behind the packed text: these plus its length T.
constexpr std::size_t kPreviousAfterText = 6;
constexpr std::size_t kNextAfterText = 8;
constexpr std::size_t kLinkCountAfterText = 10;
constexpr std::size_t kLinksAfterText = 11;
constexpr std::size_t kLinkSize = 9;
constexpr int kLinkCountLimit = 40;  // a count of this or more means no links
constexpr int kMaxLines = 15;

// Codes of the packed text.
constexpr int kLineEndCode = 0;
constexpr int kTableCodes = 13;
constexpr int kRepeatCode = 14;
constexpr int kLiteralCode = 15;
constexpr int kMinRepeat = 2;
constexpr int kMaxRepeat = kMinRepeat + 15;

// The first read for a file of this size.
constexpr std::size_t FirstReadSize(std::size_t fileSize) {
  return fileSize > kLargeFileSize ? kLargeFirstRead : fileSize / 2;
}

// Little-endian numbers; bytes beyond the span count as 0.
inline unsigned ByteAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return at < bytes.size() ? bytes[at] : 0u;
}
inline unsigned Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return ByteAt(bytes, at) | ByteAt(bytes, at + 1) << 8;
}
inline unsigned Long24(std::span<const std::uint8_t> bytes, std::size_t at) {
  return Word(bytes, at) | ByteAt(bytes, at + 2) << 16;
}

}  // namespace orv::helpfile

/*
 * Parses the header and keyword list out of a help file's leading bytes and answers page and
 * keyword lookups from that copy. Read finds the header behind the end-of-text byte and passes the
 * keyword block's position to ReadKeywords; without that byte the index stays empty and each page
 * lookup fails. LastPage builds on PageStart, which builds on PageOffset. FindKeyword relies on
 * the file listing its keywords in CompareKeywords order.
 */
#include "help/HelpIndex.h"

#include <algorithm>

#include "help/HelpFormat.h"
#include "tui/TextHelpers.h"

namespace orv {

using namespace helpfile;

namespace {

// The keyword entries that lie wholly inside the loaded bytes; a damaged
// block ends the list where it leaves them.
std::vector<HelpKeyword> ReadKeywords(std::span<const std::uint8_t> bytes, std::size_t block) {
  std::vector<HelpKeyword> list;
  // The first test keeps the subtraction in the second from wrapping round when the block starts
  // behind the loaded bytes.
  if (block > bytes.size() || bytes.size() - block < kKeywordEntriesOffset) return list;
  const unsigned count = Word(bytes, block + kKeywordCountOffset);
  std::size_t at = block + kKeywordEntriesOffset;
  std::string previous;
  for (unsigned i = 0; i < count && at < bytes.size(); ++i) {
    const unsigned lead = bytes[at];
    // Each entry shares its beginning with the one before: after "HELP", a lead byte of 0x62 keeps
    // 3 characters and adds 2, which can give "HELLO".
    const std::size_t prefix = lead >> 5, suffix = lead & 0x1F;
    if (bytes.size() - at < 1 + suffix + 2) break;
    std::string text = previous.substr(0, std::min(prefix, previous.size()));
    text.append(reinterpret_cast<const char*>(bytes.data() + at + 1), suffix);
    const int page = static_cast<int>(Word(bytes, at + 1 + suffix));
    list.push_back(HelpKeyword{text, page});
    previous = std::move(text);
    at += 1 + suffix + 2;
  }
  return list;
}

}  // namespace

HelpIndex HelpIndex::Read(std::span<const std::uint8_t> firstPart) {
  HelpIndex index;
  const auto end = std::find(firstPart.begin(), firstPart.end(), kEndOfText);
  if (end == firstPart.end()) return index;
  const std::size_t start = static_cast<std::size_t>(end - firstPart.begin()) + 1;
  const auto header = firstPart.subspan(start, std::min(kHeaderSize, firstPart.size() - start));
  index.headerStart_ = start;
  index.header_.assign(header.begin(), header.end());

  index.caseSensitive_ = (ByteAt(header, kFlagsOffset) & kCaseSensitiveFlag) != 0;
  index.indexPage_ = static_cast<int>(Word(header, kIndexPageOffset));
  index.pageLimit_ = static_cast<int>(Word(header, kPageLimitOffset));
  for (int code = 1; code <= kTableCodes; ++code) {
    index.charTable_[static_cast<std::size_t>(code)] =
        static_cast<std::uint8_t>(ByteAt(header, kCharTableOffset + static_cast<std::size_t>(code) - 1));
  }
  // The distance counts from the page limit field, not from the header's start: 48 + 6149 = 6197
  // puts the block right behind a full header.
  const std::size_t block = start + kPageLimitOffset + Word(header, kKeywordDistanceOffset);
  index.keywords_ = ReadKeywords(firstPart, block);
  return index;
}

std::optional<std::uint32_t> HelpIndex::PageOffset(int p) const {
  if (p <= 0 || p >= pageLimit_) return std::nullopt;
  const std::size_t entry = kPageTableOffset + kPageEntrySize * static_cast<std::size_t>(p);
  if (entry + kPageEntrySize > header_.size()) return std::nullopt;
  return Long24(header_, entry);
}

std::optional<std::uint32_t> HelpIndex::PageStart(int p, std::uintmax_t fileSize) const {
  const std::optional<std::uint32_t> offset = PageOffset(p);
  // With the header at 100, page 1 has its entry end at 100 + 50 + 3 * 2 = 156, and a smaller
  // offset would point into the header. For a p out of range this value means nothing, but the
  // offset is then empty and is tested first.
  const std::size_t entryEnd = headerStart_ + kPageTableOffset + kPageEntrySize * (static_cast<std::size_t>(p) + 1);
  if (!offset || *offset < entryEnd || *offset >= fileSize) return std::nullopt;
  return offset;
}

int HelpIndex::LastPage(std::uintmax_t fileSize) const {
  for (int p = std::min(pageLimit_ - 1, kMaxPageEntries - 1); p > 0; --p) {
    if (PageStart(p, fileSize)) return p;
  }
  return 0;
}

int CompareKeywords(const std::string& a, const std::string& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Compared unsigned, so that characters from 0x80 up sort behind ASCII even where char is
    // signed.
    const auto x = static_cast<std::uint8_t>(a[i]), y = static_cast<std::uint8_t>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int HelpIndex::FindKeyword(std::string text) const {
  if (!caseSensitive_) text = UpperCase(text);
  const int count = static_cast<int>(keywords_.size());
  int lo = 0, hi = count;
  while (hi - 1 > lo) {
    const int mid = (lo + hi) / 2;
    const int order = CompareKeywords(text, keywords_[static_cast<std::size_t>(mid)].text);
    if (order == 0) return keywords_[static_cast<std::size_t>(mid)].page;
    if (order < 0) hi = mid;
    else lo = mid;
  }
  // The loop never compares element 0, as mid is at least 1, and it does not run at all for a
  // single keyword; this test covers both.
  if (count > 0 && CompareKeywords(text, keywords_[static_cast<std::size_t>(lo)].text) == 0) {
    return keywords_[static_cast<std::size_t>(lo)].page;
  }
  return indexPage_;
}

}  // namespace orv

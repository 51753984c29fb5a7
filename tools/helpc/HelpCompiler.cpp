/*
 * Builds a help file in memory from a parsed source: a leading text and its end mark, the header
 * with the page table, the keyword block, then the packed pages. Limits, keywords and the
 * character table are settled first, because the pages depend on them. The page table is reserved
 * at full size and filled in as each page is appended. Whatever does not fit is thrown as
 * HelpSourceError with a source line, and no partial file is returned.
 */
#include "tools/helpc/HelpCompiler.h"

#include <algorithm>
#include <map>

#include "help/HelpFormat.h"
#include "help/HelpIndex.h"
#include "tools/helpc/LinkNeighbours.h"
#include "tools/helpc/TextPacker.h"
#include "tui/TextHelpers.h"

namespace orv::helpc {

using namespace helpfile;

namespace {

constexpr const char* kLeadingText = "Orvane help file\r\n";
// The page table stores offsets in three bytes.
constexpr std::uint32_t kMaxOffset = 0xFFFFFF;

// Low byte first: 0x1234 is stored as 34 12.
void PutWord(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}
// Overwrites two bytes that must already exist, for header fields in the space reserved earlier.
void SetWord(std::vector<std::uint8_t>& out, std::size_t at, unsigned value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8 & 0xFF);
}

// The line is that of the keyword's page and serves only for error messages.
struct KeywordEntry {
  HelpKeyword keyword;
  int sourceLine;
};

// Every keyword with its page, in the case the file stores; duplicates refused.
std::vector<KeywordEntry> CollectKeywords(const HelpSource& source) {
  std::vector<KeywordEntry> list;
  std::map<std::string, int> seen;  // keyword -> line that gave it
  for (std::size_t p = 0; p < source.pages.size(); ++p) {
    const SourcePage& page = source.pages[p];
    for (const std::string& word : page.keywords) {
      if (static_cast<int>(word.size()) > kMaxKeywordLength) {
        throw HelpSourceError(page.sourceLine, "the keyword " + word + " is longer than " +
                                                   std::to_string(kMaxKeywordLength) + " characters");
      }
      // Folded before the duplicate check, so Sort and SORT clash unless the source is
      // case-sensitive.
      const std::string stored = source.caseSensitive ? word : UpperCase(word);
      const auto [at, added] = seen.emplace(stored, page.sourceLine);
      if (!added) {
        throw HelpSourceError(page.sourceLine,
                              "the keyword " + word + " is already given in line " + std::to_string(at->second));
      }
      // Pages are numbered from 1, which leaves 0 free to mean no page.
      list.push_back(KeywordEntry{HelpKeyword{stored, static_cast<int>(p) + 1}, page.sourceLine});
    }
  }
  // Sorted with the help index's own comparison; KeywordBlock also gains by it, as neighbours then
  // share prefixes.
  std::sort(list.begin(), list.end(), [](const KeywordEntry& a, const KeywordEntry& b) {
    return CompareKeywords(a.keyword.text, b.keyword.text) < 0;
  });
  return list;
}

int TargetPage(const HelpSource& source, const std::vector<KeywordEntry>& keywords, const SourceLink& link) {
  // The target needs the same folding as the stored keywords, or a link in lower case would find
  // nothing.
  const std::string wanted = source.caseSensitive ? link.target : UpperCase(link.target);
  for (const KeywordEntry& k : keywords) {
    if (k.keyword.text == wanted) return k.keyword.page;
  }
  throw HelpSourceError(link.sourceLine, "a link to the unknown keyword " + link.target);
}

// Has to pass before PageRecord runs, which stores rows, columns and the link count in single
// bytes.
void CheckPageFits(const SourcePage& page) {
  if (static_cast<int>(page.lines.size()) > kMaxLines) {
    // Index kMaxLines is the first line too many, so the message points at it.
    throw HelpSourceError(page.lines[kMaxLines].sourceLine,
                          "a page holds at most " + std::to_string(kMaxLines) + " lines");
  }
  int links = 0;
  for (const SourceLine& line : page.lines) {
    if (static_cast<int>(line.text.size()) > kMaxLineLength) {
      throw HelpSourceError(line.sourceLine, "the line is " + std::to_string(line.text.size()) +
                                                 " characters long; a page line holds at most " +
                                                 std::to_string(kMaxLineLength));
    }
    for (const SourceLink& link : line.links) {
      if (++links > kMaxLinks) {
        throw HelpSourceError(line.sourceLine, "a page holds at most " + std::to_string(kMaxLinks) + " links");
      }
      if (link.length < 2) throw HelpSourceError(line.sourceLine, "a link needs at least two characters");
    }
  }
}

// The page record: text, previous and next page, links.
std::vector<std::uint8_t> PageRecord(const HelpSource& source, const std::vector<KeywordEntry>& keywords,
                                     std::size_t index, const HelpCharTable& table) {
  const SourcePage& page = source.pages[index];
  std::vector<std::string> lines;
  std::vector<HelpLink> links;
  for (const SourceLine& line : page.lines) {
    lines.push_back(line.text);
    for (const SourceLink& l : line.links) {
      HelpLink link;
      // The line has already been added, so rows count from 1.
      link.row = static_cast<int>(lines.size());
      // Window columns: the text of a line starts in column 2.
      link.first = l.start + 3;
      // Both ends are inclusive: start 4 and length 5 give 7 to 11, five columns.
      link.last = l.start + l.length + 2;
      link.target = TargetPage(source, keywords, l);
      links.push_back(link);
    }
  }
  // Needs the page's full list of links, so it comes after the loop.
  if (!links.empty()) ComputeNeighbours(links);
  const int number = static_cast<int>(index) + 1;
  // A page has a next page only if the one after it continues it. If page 3 continues page 2, page
  // 2 stores next 3 and page 3 stores previous 2; unlinked ends store 0.
  const bool hasNext = index + 1 < source.pages.size() && source.pages[index + 1].continuesPrevious;

  const std::vector<std::uint8_t> packed = PackText(lines, table);
  std::vector<std::uint8_t> record{0};
  // The length of the packed text comes before it, so a reader can find the links behind it.
  PutWord(record, static_cast<unsigned>(packed.size()));
  record.insert(record.end(), packed.begin(), packed.end());
  record.insert(record.end(), 3, 0);
  PutWord(record, page.continuesPrevious ? static_cast<unsigned>(number - 1) : 0u);
  PutWord(record, hasNext ? static_cast<unsigned>(number + 1) : 0u);
  record.push_back(static_cast<std::uint8_t>(links.size()));
  for (const HelpLink& l : links) {
    record.push_back(static_cast<std::uint8_t>(l.row));
    record.push_back(static_cast<std::uint8_t>(l.first));
    record.push_back(static_cast<std::uint8_t>(l.last));
    for (const int n : l.neighbours) record.push_back(static_cast<std::uint8_t>(n));
    PutWord(record, static_cast<unsigned>(l.target));
  }
  // Measured on the whole record, links included, not on the text alone.
  if (record.size() > kPageBufferSize) {
    throw HelpSourceError(page.sourceLine, "the page takes " + std::to_string(record.size()) +
                                               " bytes packed; a page holds at most " +
                                               std::to_string(kPageBufferSize));
  }
  return record;
}

// Keywords sorted and front-compressed.
std::vector<std::uint8_t> KeywordBlock(const std::vector<KeywordEntry>& keywords) {
  // Zeros up to the count's offset, so that the count appended next lands exactly there.
  std::vector<std::uint8_t> block(kKeywordCountOffset, 0);
  PutWord(block, static_cast<unsigned>(keywords.size()));
  std::string previous;
  for (const KeywordEntry& k : keywords) {
    const std::string& text = k.keyword.text;
    std::size_t prefix = 0;
    // Compares with the keyword just before, whose full text a reader must therefore rebuild
    // first. The first keyword has nothing before it and gets prefix 0.
    while (prefix < previous.size() && prefix < text.size() && prefix < static_cast<std::size_t>(kMaxPrefix) &&
           previous[prefix] == text[prefix]) {
      ++prefix;
    }
    const std::size_t suffix = text.size() - prefix;
    // One byte holds both lengths, the prefix in the top three bits and the suffix in the low
    // five. SORT after SOFT shares two letters: 2 << 5 | 2 = 66, followed by RT. A suffix of 32 or
    // more would run into the prefix bits.
    block.push_back(static_cast<std::uint8_t>(prefix << 5 | suffix));
    block.insert(block.end(), text.begin() + static_cast<std::ptrdiff_t>(prefix), text.end());
    PutWord(block, static_cast<unsigned>(k.keyword.page));
    previous = text;
  }
  return block;
}

}  // namespace

std::vector<std::uint8_t> CompileHelp(const HelpSource& source) {
  if (source.pages.empty()) throw HelpSourceError(1, "the source has no .page");
  // One entry fewer than the table's limit, because entry 0 belongs to no page.
  if (static_cast<int>(source.pages.size()) >= kMaxPageEntries) {
    throw HelpSourceError(source.pages[static_cast<std::size_t>(kMaxPageEntries - 1)].sourceLine,
                          "a help file holds at most " + std::to_string(kMaxPageEntries - 1) + " pages");
  }
  for (const SourcePage& page : source.pages) CheckPageFits(page);
  const std::vector<KeywordEntry> keywords = CollectKeywords(source);

  std::vector<std::string> texts;
  for (const SourcePage& page : source.pages) {
    for (const SourceLine& line : page.lines) texts.push_back(line.text);
  }
  // Made from the text of all pages, since the file has a single table with which each page is
  // packed.
  const HelpCharTable table = BuildCharTable(texts);

  // Three pages make four entries, numbers 0 to 3; entry 0 stays zero.
  const int pageLimit = static_cast<int>(source.pages.size()) + 1;
  std::vector<std::uint8_t> file(kLeadingText, kLeadingText + std::char_traits<char>::length(kLeadingText));
  file.push_back(kEndOfText);
  // Header fields are placed relative to this point, whereas page offsets count from the start of
  // the file.
  const std::size_t header = file.size();
  file.resize(header + kPageTableOffset + kPageEntrySize * static_cast<std::size_t>(pageLimit), 0);
  file[header + kFlagsOffset] = source.caseSensitive ? kCaseSensitiveFlag : 0;
  SetWord(file, header + kIndexPageOffset, 1);
  // Code 1 is stored in the first byte of the table; code 0 has no place in it.
  for (int code = 1; code <= kTableCodes; ++code) {
    file[header + kCharTableOffset + static_cast<std::size_t>(code) - 1] = table[static_cast<std::size_t>(code)];
  }
  // The distance from the page limit field to the keyword block. It must be taken now, while the
  // file still ends where the block will begin.
  SetWord(file, header + kKeywordDistanceOffset,
          static_cast<unsigned>(file.size() - header - kPageLimitOffset));
  SetWord(file, header + kPageLimitOffset, static_cast<unsigned>(pageLimit));

  const std::vector<std::uint8_t> block = KeywordBlock(keywords);
  file.insert(file.end(), block.begin(), block.end());
  // Also decides the padding at the end. If the keywords end at 3000 in a small file of 5000
  // bytes, half of it would miss them, so it grows to 6000. The zeros go behind the pages and move
  // no offset.
  const std::size_t keywordsEnd = file.size();
  if (keywordsEnd > kLargeFirstRead) {
    // The last keyword in sorted order gives the line, or the last page if there are no keywords.
    const int line = keywords.empty() ? source.pages.back().sourceLine : keywords.back().sourceLine;
    throw HelpSourceError(line, "the keywords do not fit in the part of the file read first");
  }

  for (std::size_t p = 0; p < source.pages.size(); ++p) {
    if (file.size() > kMaxOffset) throw HelpSourceError(source.pages[p].sourceLine, "the help file grows too big");
    const std::size_t entry = header + kPageTableOffset + kPageEntrySize * (p + 1);
    // The current size is where the record is about to begin, so the entry is written before the
    // record is appended. Low byte first: 0x012345 is stored as 45 23 01.
    file[entry] = static_cast<std::uint8_t>(file.size() & 0xFF);
    file[entry + 1] = static_cast<std::uint8_t>(file.size() >> 8 & 0xFF);
    file[entry + 2] = static_cast<std::uint8_t>(file.size() >> 16 & 0xFF);
    const std::vector<std::uint8_t> record = PageRecord(source, keywords, p, table);
    file.insert(file.end(), record.begin(), record.end());
  }
  // A small file is read half at first: make it long enough to hold the keywords.
  if (FirstReadSize(file.size()) < keywordsEnd) file.resize(std::min(2 * keywordsEnd, kLargeFileSize + 1), 0);
  return file;
}

std::vector<std::uint8_t> CompileHelp(const std::string& sourceText) { return CompileHelp(ParseHelpSource(sourceText)); }

}  // namespace orv::helpc

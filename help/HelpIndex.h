#pragma once
// The directory of a help file: the header copied from the first part of the
// file (flags, index page, character table, page table) and the keyword list.
// Built from bytes only, so that a damaged file gives an index that points
// nowhere rather than one that reads outside the file.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orv {

// The character of each text code 1..13 (element 0 unused).
using HelpCharTable = std::array<std::uint8_t, 14>;

struct HelpKeyword {
  std::string text;
  int page = 0;
};

class HelpIndex {
 public:
  // Reads the index from the part of the file loaded first.
  static HelpIndex Read(std::span<const std::uint8_t> firstPart);

  bool caseSensitive() const { return caseSensitive_; }
  int indexPage() const { return indexPage_; }
  // N: the pages are numbered 1 .. N - 1.
  int pageLimit() const { return pageLimit_; }
  const HelpCharTable& charTable() const { return charTable_; }
  const std::vector<HelpKeyword>& keywords() const { return keywords_; }

  // The file offset of page p, when p is a page of the file and the copied
  // header holds its entry.
  std::optional<std::uint32_t> PageOffset(int p) const;
  // The offset of page p when the file holds that page: its offset lies
  // behind its own page-table entry and inside the file.
  std::optional<std::uint32_t> PageStart(int p, std::uintmax_t fileSize) const;
  // The highest page the file holds; 0 when it holds none, as in a file
  // that is not a help file.
  int LastPage(std::uintmax_t fileSize) const;
  // The page of the keyword (upper-cased first unless keywords are
  // case-sensitive); the index page when there is no such keyword.
  int FindKeyword(std::string text) const;

 private:
  std::size_t headerStart_ = 0;  // the file offset of the copied header
  std::vector<std::uint8_t> header_;
  bool caseSensitive_ = false;
  int indexPage_ = 0;
  int pageLimit_ = 0;
  HelpCharTable charTable_{};
  std::vector<HelpKeyword> keywords_;
};

// The three-way comparison of keywords: byte order, a text before a longer
// one it begins.
int CompareKeywords(const std::string& a, const std::string& b);

}  // namespace orv

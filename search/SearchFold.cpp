/*
 * Folds code page 437/865 bytes to capitals and looks for folded text inside unfolded text. One
 * list of letter pairs feeds both the lookup table, built at compile time, and the set of
 * characters a search text may hold, so a pair added there reaches both. Callers fold the search
 * text once; FoldedContains folds the other side byte by byte, without a copy.
 */
#include "search/SearchFold.h"

#include <array>

namespace orv {

namespace {

struct CasePair {
  std::uint8_t small, capital;
};

// Code page 437 with the Nordic letters of 865.
constexpr CasePair kLetterPairs[] = {
    {0x91, 0x92},  // æ Æ
    {0x9B, 0x9D},  // ø Ø
    {0x86, 0x8F},  // å Å
    {0x84, 0x8E},  // ä Ä
    {0x94, 0x99},  // ö Ö
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x87, 0x80},  // ç Ç
    {0xA4, 0xA5},  // ñ Ñ
};

constexpr std::array<std::uint8_t, 256> BuildFoldTable() {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'a' + 'A');
  // Overrides identity entries of the first loop: 0x81 (ü) now gives 0x9A, and 0x9A still gives
  // itself, so folding twice changes nothing.
  for (const CasePair& pair : kLetterPairs) table[pair.small] = pair.capital;
  return table;
}

constexpr std::array<std::uint8_t, 256> kFold = BuildFoldTable();

}  // namespace

std::uint8_t SearchFoldChar(std::uint8_t c) { return kFold[c]; }

const CharSet& SearchTextChars() {
  static const CharSet chars = [] {
    CharSet set = allowed::Printable();
    for (const CasePair& pair : kLetterPairs) set.set(pair.small).set(pair.capital);
    return set;
  }();
  return chars;
}

bool FoldedContains(std::string_view text, std::string_view folded) {
  if (folded.size() > text.size()) return false;
  // Only c is folded, so a small letter left in f never matches. The casts keep bytes from 0x80 up
  // from becoming negative indexes where char is signed.
  const auto same = [](char c, char f) { return kFold[static_cast<std::uint8_t>(c)] == static_cast<std::uint8_t>(f); };
  for (std::size_t at = 0; at + folded.size() <= text.size(); ++at) {
    std::size_t k = 0;
    while (k < folded.size() && same(text[at + k], folded[k])) ++k;
    if (k == folded.size()) return true;
  }
  return false;
}

std::string SearchFold(std::string text) {
  for (char& c : text) c = static_cast<char>(kFold[static_cast<std::uint8_t>(c)]);
  return text;
}

}  // namespace orv

#pragma once
// One report line built in place and cut at its width. A whole list is tens
// of thousands of lines, so each field is written straight into storage the
// caller gives (the list's own text, say), and the common fields are written
// in a few whole-word moves without a branch on their lengths: the storage
// holds kSpare characters past the width, which such a move may reach and
// the next line or the caller's cut overwrites. What would pass the width is
// left out as it comes.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace orv {

class ReportLine {
 public:
  static constexpr std::size_t kSpare = 32;
  // PaddedField reads this many characters from the start of its text.
  static constexpr std::size_t kFieldReach = 32;

  // The line's characters go to storage[0 .. width), which must have room
  // for width + kSpare.
  ReportLine(char* storage, std::size_t width) : start_(storage), at_(storage), end_(storage + width) {}

  std::string_view View() const { return {start_, Size()}; }
  std::size_t Size() const { return static_cast<std::size_t>(at_ - start_); }

  void Append(std::string_view text) {
    // Whole where it fits, so that a constant text is copied without a call.
    if (text.size() <= Room()) {
      std::memcpy(at_, text.data(), text.size());
      at_ += text.size();
      return;
    }
    std::memcpy(at_, text.data(), Room());
    at_ = end_;
  }
  void Append(char c) {
    if (at_ < end_) *at_++ = c;
  }

  // The text cut to width, then blanks up to width (left-aligned).
  void Padded(std::string_view text, std::size_t width) {
    text = text.substr(0, width);
    Append(text);
    Blanks(width - text.size());
  }
  // The same for a text of which kFieldReach characters from its start may
  // be read whatever its length (a field of a record read whole), in a
  // width of at most kFieldReach.
  void PaddedField(std::string_view text, std::size_t width) {
    if (width > kFieldReach || Room() < width) {
      Padded(text, width);
      return;
    }
    std::memcpy(at_, text.data(), kFieldReach);
    std::memcpy(at_ + std::min(text.size(), width), kBlanks, kFieldReach);
    at_ += width;
  }

  // The number right-aligned in width with blanks; a longer number is kept whole.
  void RightAligned(long n, std::size_t width) {
    if (IsShort(n) && width <= kWord) {
      const std::size_t length = std::max(width, DigitCount(n));
      if (Room() >= length) {
        Store(ShortNumber(n) >> (8 * (kWord - length)), length);
        return;
      }
    }
    char digits[kMostDigits];
    const std::string_view number = Digits(digits, n);
    if (number.size() < width) Blanks(width - number.size());
    Append(number);
  }
  // The number left-aligned in width with blanks; a longer number is cut.
  void LeftAligned(long n, std::size_t width) {
    if (IsShort(n) && width <= kWord && Room() >= width) {
      const std::size_t length = DigitCount(n);
      // The blanks behind the digits (a number of five digits at most);
      // those past the width fall behind the line.
      Store((ShortNumber(n) >> (8 * (kWord - length))) | (kBlankWord << (8 * length)), width);
      return;
    }
    char digits[kMostDigits];
    Padded(Digits(digits, n), width);
  }

 private:
  static constexpr std::size_t kMostDigits = 24, kWord = 8;
  static constexpr char kBlanks[kFieldReach + 1] = "                                ";
  static constexpr std::uint64_t kBlankWord = 0x2020202020202020;

  std::size_t Room() const { return static_cast<std::size_t>(end_ - at_); }

  // n blanks, as far as the width reaches.
  void Blanks(std::size_t n) {
    n = std::min(n, Room());
    for (std::size_t stored = 0; stored < n; stored += kFieldReach) std::memcpy(at_ + stored, kBlanks, kFieldReach);
    at_ += n;
  }

  // The first `length` characters of the word (its low bytes first) are
  // the line's next; the word is stored whole, low byte first on any machine.
  void Store(std::uint64_t word, std::size_t length) {
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    std::memcpy(at_, &word, kWord);
    at_ += length;
  }

  // Numbers of at most five digits are written by ShortNumber.
  static bool IsShort(long n) { return n >= 0 && n < 100000; }
  static std::size_t DigitCount(long n) { return 1 + (n >= 10) + (n >= 100) + (n >= 1000) + (n >= 10000); }
  // The number right-aligned in a word of eight characters (in memory
  // order), blanks before it: its five digits computed whatever its length,
  // the leading zeros made blanks.
  static std::uint64_t ShortNumber(long n) {
    // Each digit from the number itself, so that none waits for another.
    const auto v = static_cast<std::uint32_t>(n);
    const std::uint64_t word = std::uint64_t{'0' + v / 10000} << 24 | std::uint64_t{'0' + v / 1000 % 10} << 32 |
                               std::uint64_t{'0' + v / 100 % 10} << 40 | std::uint64_t{'0' + v / 10 % 10} << 48 |
                               std::uint64_t{'0' + v % 10} << 56;
    const std::size_t blanks = kWord - DigitCount(n);
    const std::uint64_t blankMask = (std::uint64_t{1} << (8 * blanks)) - 1;
    return (word & ~blankMask) | (kBlankWord & blankMask);
  }

  // The number's digits, from the start of `digits`.
  static std::string_view Digits(char (&digits)[kMostDigits], long n) {
    const auto length = static_cast<std::size_t>(std::to_chars(digits, digits + kMostDigits, n).ptr - digits);
    return {digits, length};
  }

  char* const start_;
  char* at_;
  char* const end_;
};

}  // namespace orv

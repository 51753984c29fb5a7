#pragma once
// The Hudson message base of a test board, read and written as plain bytes,
// and the fields of its records read at their offsets in the format.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/TestBoard.h"

namespace orv::test {

inline constexpr std::array<const char*, 5> kBaseFiles = {"MSGIDX.BBS", "MSGINFO.BBS", "MSGHDR.BBS",
                                                          "MSGTOIDX.BBS", "MSGTXT.BBS"};

using BaseBytes = std::map<std::string, std::vector<std::uint8_t>>;

// An empty base: the counters all zero, no messages.
inline void WriteEmptyBase(const TestBoard& board) {
  for (const char* name : kBaseFiles) board.WriteBytes(name, {});
  board.WriteBytes("MSGINFO.BBS", std::vector<std::uint8_t>(406, 0));
}

inline BaseBytes ReadBase(const TestBoard& board) {
  BaseBytes base;
  for (const char* name : kBaseFiles) base[name] = board.Bytes(name);
  return base;
}

inline unsigned U16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes.at(at) | (bytes.at(at + 1) << 8U);
}

// A length-prefixed text starting at its length byte.
inline std::string Text(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                     bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1 + bytes.at(at));
}

// Record n of a file of records of the size.
inline std::vector<std::uint8_t> Record(const std::vector<std::uint8_t>& file, std::size_t size, std::size_t n) {
  return std::vector<std::uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(n * size),
                                   file.begin() + static_cast<std::ptrdiff_t>((n + 1) * size));
}

}  // namespace orv::test

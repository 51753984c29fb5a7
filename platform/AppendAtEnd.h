#pragma once
// Bytes added to the end of an open file in one write with O_APPEND: on a
// local file system the end is found and written in one step, so another
// program appending at the same moment neither overwrites them nor is
// overwritten. Where they landed tells the caller whether anything came
// before them since it last looked.
#include <cstddef>
#include <cstdint>
#include <span>
#include <system_error>

namespace orv {

// Where bytes were appended: the offset of the first and how many were
// written (fewer than asked by a write that failed part way, none by one
// that failed at once).
struct Appended {
  std::uint64_t at = 0;
  std::size_t bytes = 0;
};

// The descriptor's file status flags are as before afterwards.
[[nodiscard]] std::error_code AppendAtEnd(int fd, std::span<const std::uint8_t> bytes, Appended& appended);

}  // namespace orv

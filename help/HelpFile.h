#pragma once
// The open help file: its first part, read at opening, and the bytes of one
// page at a time.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace orv {

class HelpFile {
 public:
  // Opens the file and reads its first part; a file that cannot be opened
  // ends the program with the run-time error report.
  explicit HelpFile(const std::filesystem::path& path);

  const std::vector<std::uint8_t>& firstPart() const { return firstPart_; }
  std::uintmax_t size() const { return size_; }
  // Up to 800 bytes from the offset; fewer at the end of the file.
  std::vector<std::uint8_t> ReadPage(std::uint32_t offset);

 private:
  std::vector<std::uint8_t> ReadAt(std::uintmax_t offset, std::size_t count);

  std::filesystem::path path_;
  std::ifstream in_;
  std::uintmax_t size_ = 0;
  std::vector<std::uint8_t> firstPart_;
};

}  // namespace orv

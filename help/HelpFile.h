#pragma once
// The help file, read whole at the start of a visit: its first part (where
// the index lies) and the bytes of one page at a time.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace orv {

class HelpFile {
 public:
  // The file's bytes; nothing when it cannot be opened or read (a
  // directory, no read permission, a read error), so that help can report
  // it instead of ending the program.
  static std::optional<HelpFile> Read(const std::filesystem::path& path);

  std::span<const std::uint8_t> firstPart() const;
  std::uintmax_t size() const { return bytes_.size(); }
  // Up to 800 bytes from the offset; fewer at the end of the file.
  std::span<const std::uint8_t> Page(std::uint32_t offset) const;

 private:
  explicit HelpFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::vector<std::uint8_t> bytes_;
};

}  // namespace orv

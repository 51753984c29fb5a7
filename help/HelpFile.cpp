#include "help/HelpFile.h"

#include <algorithm>
#include <fstream>

#include "help/HelpFormat.h"

namespace orv {

namespace {

// Page offsets have 24 bits: nothing behind the last page a file can
// address is ever shown.
constexpr std::size_t kMostBytesUsed = (std::size_t{1} << 24) - 1 + helpfile::kPageBufferSize;

}  // namespace

std::optional<HelpFile> HelpFile::Read(const std::filesystem::path& path) {
  // Only a plain file is read: opening a FIFO would wait for a writer.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  char chunk[65536];
  while (in && bytes.size() < kMostBytesUsed) {
    in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, kMostBytesUsed - bytes.size())));
    bytes.insert(bytes.end(), chunk, chunk + in.gcount());
  }
  if (in.bad()) return std::nullopt;
  return HelpFile(std::move(bytes));
}

std::span<const std::uint8_t> HelpFile::firstPart() const {
  return std::span(bytes_).first(helpfile::FirstReadSize(bytes_.size()));
}

std::span<const std::uint8_t> HelpFile::Page(std::uint32_t offset) const {
  if (offset >= bytes_.size()) return {};
  return std::span(bytes_).subspan(offset, std::min<std::size_t>(helpfile::kPageBufferSize, bytes_.size() - offset));
}

}  // namespace orv

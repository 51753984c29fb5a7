#include "help/HelpFile.h"

#include <algorithm>

#include "help/HelpFormat.h"
#include "platform/ProgramEnd.h"

namespace orv {

HelpFile::HelpFile(const std::filesystem::path& path) : path_(path), in_(path, std::ios::binary) {
  std::error_code error;
  size_ = std::filesystem::file_size(path, error);
  if (!in_ || error) RaiseRuntimeError(ioerr::kFileNotFound, "opening " + path.string());
  firstPart_ = ReadAt(0, helpfile::FirstReadSize(static_cast<std::size_t>(size_)));
}

std::vector<std::uint8_t> HelpFile::ReadPage(std::uint32_t offset) {
  return ReadAt(offset, helpfile::kPageBufferSize);
}

std::vector<std::uint8_t> HelpFile::ReadAt(std::uintmax_t offset, std::size_t count) {
  std::vector<std::uint8_t> bytes;
  if (offset >= size_) return bytes;
  bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(count, size_ - offset)));
  in_.clear();
  in_.seekg(static_cast<std::streamoff>(offset));
  in_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in_.bad()) RaiseRuntimeError(ioerr::kReadPastEnd, "reading " + path_.string());
  bytes.resize(static_cast<std::size_t>(in_.gcount()));  // a file that shrank meanwhile
  return bytes;
}

}  // namespace orv

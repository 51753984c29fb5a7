#pragma once
// An existing plain file read and written at byte positions: the system
// calls under the board's record files. Every call says why it failed, errno
// as an error code; reads and writes retry after signals and go on after
// short transfers.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <utility>

#include "platform/FileDescriptor.h"

namespace orv {

class PositionalFile {
 public:
  enum class Mode { ReadWrite, ReadOnly };

  // is_a_directory for a directory, invalid_argument for what is neither a
  // directory nor a plain file. Read-only opens do not wait for a FIFO's
  // writer; read-write ones wait while another program's lease holds the file.
  [[nodiscard]] std::error_code Open(const std::filesystem::path& path, Mode mode);
  // Takes over an open descriptor of a plain file.
  void Adopt(FileDescriptor fd);
  bool IsOpen() const { return fd_.IsOpen(); }
  // The open file's identity, as the open found it; none while closed.
  std::optional<FileIdentity> Identity() const { return fd_.IsOpen() ? identity_ : std::nullopt; }
  // The descriptor, for its identity and state.
  int get() const { return fd_.get(); }

  // The length in bytes.
  [[nodiscard]] std::error_code Size(std::uint64_t& size) const;
  // Up to bytes.size() bytes from offset into bytes; done says how many
  // (fewer at the end of the file), also when a read fails part way.
  [[nodiscard]] std::error_code ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes, std::size_t& done) const;
  [[nodiscard]] std::error_code WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // Cuts the file back (or extends it with zeros) to size bytes.
  [[nodiscard]] std::error_code Truncate(std::uint64_t size);
  std::error_code Close() {
    identity_.reset();
    return fd_.Close();
  }

 private:
  FileDescriptor fd_;
  std::optional<FileIdentity> identity_;
};

}  // namespace orv

#pragma once
// An open file descriptor with one owner, closed when the owner goes, and the
// writes that put every byte on it or say why not.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

namespace orv {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  ~FileDescriptor();

  int get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes now and reports what close says (a delayed write error shows here).
  std::error_code Close();

 private:
  int fd_ = -1;
};

// Which file a descriptor or a name leads to: two opens of one file have the
// same identity, a file put in place of another by rename has a new one.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(int fd);
// What the name leads to now, links followed; none when nothing is there.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

// errno as an error code.
std::error_code LastError();

// Writes all the bytes, retrying after signals and continuing short writes.
[[nodiscard]] std::error_code WriteAll(int fd, std::span<const std::uint8_t> bytes);
[[nodiscard]] std::error_code WriteAll(int fd, std::string_view text);
// The same at a position of the file; the file offset stays where it was.
[[nodiscard]] std::error_code WriteAllAt(int fd, std::span<const std::uint8_t> bytes, off_t offset);

}  // namespace orv

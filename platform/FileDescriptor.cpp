/*
 * Owns POSIX descriptors, reads file identities from stat, and turns partial writes into whole
 * ones or an error. The value -1 marks an owner that holds nothing; moving and closing leave it
 * behind, so a descriptor is not closed twice. The write functions share one loop that counts the
 * bytes done.
 */
#include "platform/FileDescriptor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace orv {

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  // Without this test a self-move would close the descriptor and keep -1.
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileDescriptor::~FileDescriptor() { Close(); }

std::error_code FileDescriptor::Close() {
  if (fd_ < 0) return {};
  // The descriptor is gone after close whatever it returns: never retried.
  const int result = ::close(std::exchange(fd_, -1));
  return result == 0 ? std::error_code{} : LastError();
}

std::optional<FileIdentity> IdentityOf(int fd) {
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

// To be called before anything else can change errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

namespace {

// Calls writeSome(done), which writes the bytes from done on and returns what
// write(2) returns, until every byte is out.
template <typename WriteSome>
std::error_code WriteLoop(std::size_t size, WriteSome writeSome) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = writeSome(done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    // Zero bytes written is no progress, and going on could loop for ever, so it ends as an I/O
    // error.
    if (n == 0) return std::make_error_code(std::errc::io_error);
    done += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace

std::error_code WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  return WriteLoop(bytes.size(), [&](std::size_t done) { return ::write(fd, bytes.data() + done, bytes.size() - done); });
}

std::error_code WriteAll(int fd, std::string_view text) {
  return WriteAll(fd, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::error_code WriteAllAt(int fd, std::span<const std::uint8_t> bytes, off_t offset) {
  return WriteLoop(bytes.size(), [&](std::size_t done) {
    // The position moves with the progress: with 300 of 1000 bytes done from offset 4096, the next
    // call writes 700 bytes at 4396.
    return ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
  });
}

}  // namespace orv

#include "platform/PositionalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace orv {

std::error_code PositionalFile::Open(const std::filesystem::path& path, Mode mode) {
  Close();
  // Without O_NONBLOCK, opening a FIFO for reading only would wait for a
  // writer; a plain file's reads and writes do not heed the flag. An open
  // for writing goes without it (a FIFO's never waits): it waits while a
  // pass of another program holds a lease on the file, as that pass gives
  // up and lets go, instead of failing at once.
  fd_ = FileDescriptor(::open(path.c_str(), (mode == Mode::ReadWrite ? O_RDWR : O_RDONLY | O_NONBLOCK) | O_CLOEXEC));
  // A read-only open that would wait is held by a lease (another program's
  // pass): it waits too, as the pass lets go.
  if (!fd_.IsOpen() && errno == EWOULDBLOCK && mode == Mode::ReadOnly) {
    fd_ = FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  }
  if (!fd_.IsOpen()) return LastError();
  struct stat info {};
  if (::fstat(fd_.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    Close();
    return std::make_error_code(S_ISDIR(info.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
  }
  identity_ = FileIdentity{info.st_dev, info.st_ino};
  return {};
}

void PositionalFile::Adopt(FileDescriptor fd) {
  fd_ = std::move(fd);
  identity_ = IdentityOf(fd_.get());
}

std::error_code PositionalFile::Size(std::uint64_t& size) const {
  struct stat info {};
  if (::fstat(fd_.get(), &info) != 0) return LastError();
  size = static_cast<std::uint64_t>(info.st_size);
  return {};
}

std::error_code PositionalFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes, std::size_t& done) const {
  done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd_.get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    if (n == 0) break;  // the end of the file
    done += static_cast<std::size_t>(n);
  }
  return {};
}

std::error_code PositionalFile::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  return WriteAllAt(fd_.get(), bytes, static_cast<off_t>(offset));
}

std::error_code PositionalFile::Truncate(std::uint64_t size) {
  return ::ftruncate(fd_.get(), static_cast<off_t>(size)) == 0 ? std::error_code{} : LastError();
}

}  // namespace orv

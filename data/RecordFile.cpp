#include "data/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/ProgramEnd.h"

namespace orv {

int RuntimeErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return ioerr::kFileNotFound;
    case ENOTDIR: return ioerr::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return ioerr::kAccessDenied;
    case EBADF: return ioerr::kFileNotOpen;
    default: return ioerr::kWriteFailed;
  }
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), recordSize_(other.recordSize_), path_(std::move(other.path_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    recordSize_ = other.recordSize_;
    path_ = std::move(other.path_);
  }
  return *this;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool RecordFile::Open(const std::filesystem::path& path, std::size_t recordSize) {
  Close();
  fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  recordSize_ = recordSize;
  path_ = path;
  openError_.clear();
  if (fd_ < 0) {
    openError_ = {errno, std::generic_category()};
    return false;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    openError_ = std::make_error_code(S_ISDIR(info.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
    Close();
    return false;
  }
  return true;
}

void RecordFile::Fail(int code, const char* operation) const {
  RaiseRuntimeError(code, path_.filename().string() + " " + operation);
}

void RecordFile::RequireOpen(const char* operation) const {
  if (fd_ < 0) Fail(ioerr::kFileNotOpen, operation);
}

std::uint64_t RecordFile::Size() const {
  RequireOpen("size");
  struct stat info {};
  if (::fstat(fd_, &info) != 0) Fail(RuntimeErrorFromErrno(errno), "size");
  return static_cast<std::uint64_t>(info.st_size);
}

int RecordFile::Count() const { return static_cast<int>(Size() / recordSize_); }

off_t RecordFile::OffsetOf(int record, const char* operation) const {
  RequireOpen(operation);
  if (record < 0) Fail(ioerr::kReadPastEnd, operation);
  return static_cast<off_t>(static_cast<std::size_t>(record) * recordSize_);
}

void RecordFile::Seek(int record) {
  if (::lseek(fd_, OffsetOf(record, "seek"), SEEK_SET) < 0) Fail(RuntimeErrorFromErrno(errno), "seek");
}

void RecordFile::ReadAt(int record, std::span<std::uint8_t> bytes) {
  const off_t offset = OffsetOf(record, "read");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(RuntimeErrorFromErrno(errno), "read");
    if (n == 0) Fail(ioerr::kReadPastEnd, "read");
    done += static_cast<std::size_t>(n);
  }
}

void RecordFile::WriteAt(int record, std::span<const std::uint8_t> bytes) {
  OffsetOf(record, "write");
  if (!TryWriteAt(record, bytes)) Fail(ioerr::kWriteFailed, "write");
}

void RecordFile::Read(std::span<std::uint8_t> record) {
  RequireOpen("read");
  std::size_t done = 0;
  while (done < record.size()) {
    const ssize_t n = ::read(fd_, record.data() + done, record.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(RuntimeErrorFromErrno(errno), "read");
    if (n == 0) Fail(ioerr::kReadPastEnd, "read");
    done += static_cast<std::size_t>(n);
  }
}

bool RecordFile::TryWriteAt(int record, std::span<const std::uint8_t> bytes) {
  if (fd_ < 0 || record < 0) return false;
  const auto offset = static_cast<off_t>(static_cast<std::size_t>(record) * recordSize_);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool RecordFile::TryTruncate(std::uint64_t size) {
  return fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

void RecordFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace orv

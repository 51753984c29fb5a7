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
  if (fd_ < 0) return false;
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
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

int RecordFile::Count() const {
  RequireOpen("size");
  struct stat info {};
  if (::fstat(fd_, &info) != 0) Fail(RuntimeErrorFromErrno(errno), "size");
  return static_cast<int>(static_cast<std::size_t>(info.st_size) / recordSize_);
}

void RecordFile::Seek(int record) {
  RequireOpen("seek");
  if (record < 0) Fail(ioerr::kReadPastEnd, "seek");
  const auto offset = static_cast<off_t>(static_cast<std::size_t>(record) * recordSize_);
  if (::lseek(fd_, offset, SEEK_SET) < 0) Fail(RuntimeErrorFromErrno(errno), "seek");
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

void RecordFile::Write(std::span<const std::uint8_t> record) {
  RequireOpen("write");
  std::size_t done = 0;
  while (done < record.size()) {
    const ssize_t n = ::write(fd_, record.data() + done, record.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail(ioerr::kWriteFailed, "write");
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
  return ::lseek(fd_, offset + static_cast<off_t>(done), SEEK_SET) >= 0;
}

void RecordFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace orv

#include "data/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

bool RecordFile::Open(const std::filesystem::path& path, std::size_t recordSize) {
  Close();
  fd_ = FileDescriptor(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  recordSize_ = recordSize;
  path_ = path;
  if (!fd_.IsOpen()) return false;
  struct stat info {};
  if (::fstat(fd_.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    Close();
    return false;
  }
  return true;
}

void RecordFile::Fail(int code, const char* operation) const {
  RaiseRuntimeError(code, path_.filename().string() + " " + operation);
}

void RecordFile::RequireOpen(const char* operation) const {
  if (!fd_.IsOpen()) Fail(ioerr::kFileNotOpen, operation);
}

int RecordFile::Count() const {
  RequireOpen("size");
  struct stat info {};
  if (::fstat(fd_.get(), &info) != 0) Fail(RuntimeErrorFromErrno(errno), "size");
  return static_cast<int>(static_cast<std::size_t>(info.st_size) / recordSize_);
}

void RecordFile::Seek(int record) {
  RequireOpen("seek");
  if (record < 0) Fail(ioerr::kReadPastEnd, "seek");
  const auto offset = static_cast<off_t>(static_cast<std::size_t>(record) * recordSize_);
  if (::lseek(fd_.get(), offset, SEEK_SET) < 0) Fail(RuntimeErrorFromErrno(errno), "seek");
}

void RecordFile::Read(std::span<std::uint8_t> record) {
  RequireOpen("read");
  std::size_t done = 0;
  while (done < record.size()) {
    const ssize_t n = ::read(fd_.get(), record.data() + done, record.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(RuntimeErrorFromErrno(errno), "read");
    if (n == 0) Fail(ioerr::kReadPastEnd, "read");
    done += static_cast<std::size_t>(n);
  }
}

void RecordFile::Write(std::span<const std::uint8_t> record) {
  RequireOpen("write");
  if (WriteAll(fd_.get(), record)) Fail(ioerr::kWriteFailed, "write");
}

bool RecordFile::TryWriteAt(int record, std::span<const std::uint8_t> bytes) {
  if (!fd_.IsOpen() || record < 0) return false;
  const auto offset = static_cast<off_t>(static_cast<std::size_t>(record) * recordSize_);
  if (WriteAllAt(fd_.get(), bytes, offset)) return false;
  return ::lseek(fd_.get(), offset + static_cast<off_t>(bytes.size()), SEEK_SET) >= 0;
}

void RecordFile::Close() { fd_.Close(); }

}  // namespace orv

#include "data/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ProgramEnd.h"
#include "platform/WriteAccess.h"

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

bool RecordFile::Open(const std::filesystem::path& path, std::size_t recordSize, FileAccess access) {
  Close();
  // Without O_NONBLOCK, opening a FIFO for reading only would wait for a
  // writer; a plain file's reads and writes do not heed the flag. An open
  // for writing goes without it (a FIFO's never waits): it waits while a
  // pass of another program holds a lease on the file, as that pass gives
  // up and lets go, instead of failing at once.
  fd_ = FileDescriptor(::open(
      path.c_str(), (access == FileAccess::ReadWrite ? O_RDWR : O_RDONLY | O_NONBLOCK) | O_CLOEXEC));
  recordSize_ = recordSize;
  path_ = path;
  openError_.clear();
  if (!fd_.IsOpen()) {
    openError_ = {errno, std::generic_category()};
    return false;
  }
  struct stat info {};
  if (::fstat(fd_.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    openError_ = std::make_error_code(S_ISDIR(info.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
    Close();
    return false;
  }
  if (access == FileAccess::ReadOnlyWritable) {
    if (const std::error_code denied = WriteAccess(path)) {
      openError_ = denied;
      Close();
      return false;
    }
  }
  return true;
}

void RecordFile::RaiseOpenFailure() const { Fail(RuntimeErrorFromErrno(openError_.value()), "open"); }

void RecordFile::Fail(int code, const char* operation) const {
  RaiseRuntimeError(code, path_.filename().string() + " " + operation);
}

void RecordFile::RequireOpen(const char* operation) const {
  if (!fd_.IsOpen()) Fail(ioerr::kFileNotOpen, operation);
}

std::uint64_t RecordFile::Size() const {
  RequireOpen("size");
  struct stat info {};
  if (::fstat(fd_.get(), &info) != 0) Fail(RuntimeErrorFromErrno(errno), "size");
  return static_cast<std::uint64_t>(info.st_size);
}

FileState RecordFile::State() const {
  RequireOpen("size");
  const std::optional<FileState> state = StateOf(fd_.get());
  if (!state) Fail(RuntimeErrorFromErrno(errno), "size");
  return *state;
}

std::string RecordFile::OpenFailure() const {
  // Open says invalid_argument for what is neither a file nor a directory.
  const std::string reason = openError_ == std::errc::invalid_argument ? "it is not a plain file" : openError_.message();
  return path_.filename().string() + ": " + reason;
}

int RecordFile::Count() const { return static_cast<int>(Size() / recordSize_); }

off_t RecordFile::OffsetOf(int record, const char* operation) const {
  RequireOpen(operation);
  if (record < 0) Fail(ioerr::kReadPastEnd, operation);
  return static_cast<off_t>(static_cast<std::size_t>(record) * recordSize_);
}

void RecordFile::Seek(int record) {
  if (::lseek(fd_.get(), OffsetOf(record, "seek"), SEEK_SET) < 0) Fail(RuntimeErrorFromErrno(errno), "seek");
}

void RecordFile::ReadAt(int record, std::span<std::uint8_t> bytes) {
  OffsetOf(record, "read");
  if (TryReadAt(record, bytes)) return;
  Fail(errno == 0 ? ioerr::kReadPastEnd : RuntimeErrorFromErrno(errno), "read");
}

bool RecordFile::TryReadAt(int record, std::span<std::uint8_t> bytes) const {
  if (!fd_.IsOpen() || record < 0) return false;
  const auto offset = static_cast<off_t>(static_cast<std::size_t>(record) * recordSize_);
  std::size_t done = 0;
  while (done < bytes.size()) {
    errno = 0;
    const ssize_t n = ::pread(fd_.get(), bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // errno 0: the end of the file
    done += static_cast<std::size_t>(n);
  }
  return true;
}

int RecordFile::ReadRecordsAt(int first, std::span<std::uint8_t> bytes) {
  const off_t offset = OffsetOf(first, "read");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd_.get(), bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(RuntimeErrorFromErrno(errno), "read");
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<int>(done / recordSize_);
}

void RecordFile::WriteAt(int record, std::span<const std::uint8_t> bytes) {
  OffsetOf(record, "write");
  if (!TryWriteAt(record, bytes)) Fail(ioerr::kWriteFailed, "write");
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

bool RecordFile::TryWriteAt(int record, std::span<const std::uint8_t> bytes) {
  if (!fd_.IsOpen() || record < 0) return false;
  const auto offset = static_cast<off_t>(static_cast<std::size_t>(record) * recordSize_);
  return !WriteAllAt(fd_.get(), bytes, offset);
}

bool RecordFile::TryTruncate(std::uint64_t size) {
  return fd_.IsOpen() && ::ftruncate(fd_.get(), static_cast<off_t>(size)) == 0;
}

void RecordFile::Close() { fd_.Close(); }

}  // namespace orv

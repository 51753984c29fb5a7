/*
 * Record numbers become byte positions here, number times recordSize_, and file_ does the actual
 * reading and writing. Each operation fails in one of two ways: the plain ones end the program
 * through Fail with the file's name and the operation, the Try forms hand the failure back to the
 * caller. Open or Adopt must come first, since they set the record size and path that the rest
 * rely on. Close leaves both in place, so a refused file can still be named.
 */
#include "data/RecordFile.h"

#include <cerrno>
#include <utility>

#include "platform/ProgramEnd.h"
#include "platform/WriteAccess.h"

namespace orv {

// Errno values not listed, such as ENOSPC or EIO, come out as kWriteFailed, whichever operation
// met them.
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

// Ownership of the descriptor moves to file_, after the file held before is closed.
void RecordFile::Adopt(const std::filesystem::path& path, std::size_t recordSize, FileDescriptor fd) {
  Close();
  recordSize_ = recordSize;
  path_ = path;
  openError_ = {};
  file_.Adopt(std::move(fd));
}

bool RecordFile::Open(const std::filesystem::path& path, std::size_t recordSize, FileAccess access) {
  Close();
  recordSize_ = recordSize;
  path_ = path;
  readableOnly_ = false;
  openError_ = file_.Open(
      path, access == FileAccess::ReadWrite ? PositionalFile::Mode::ReadWrite : PositionalFile::Mode::ReadOnly);
  if (openError_) return false;
  if (access == FileAccess::ReadOnlyWritable) {
    // The file is already open for reading at this point, so a refusal here means it can be read
    // but not written, which is what readableOnly_ records for OpenFailure.
    if (const std::error_code denied = WriteAccess(path)) {
      openError_ = denied;
      readableOnly_ = true;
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
  if (!file_.IsOpen()) Fail(ioerr::kFileNotOpen, operation);
}

std::uint64_t RecordFile::Size() const {
  RequireOpen("size");
  std::uint64_t size = 0;
  if (const std::error_code ec = file_.Size(size)) Fail(RuntimeErrorFromErrno(ec.value()), "size");
  return size;
}

FileState RecordFile::State() const {
  RequireOpen("size");
  const std::optional<FileState> state = StateOf(file_.get());
  // errno is read straight after StateOf, before another call can change it.
  if (!state) Fail(RuntimeErrorFromErrno(errno), "size");
  return *state;
}

std::string RecordFile::OpenFailure() const {
  // Open says invalid_argument for what is neither a file nor a directory.
  const std::string reason = openError_ == std::errc::invalid_argument ? "it is not a plain file" : openError_.message();
  std::error_code ec;
  // absolute() can fail, for instance when the current directory is gone; ec then makes the
  // message fall back to the path as it was given.
  const std::filesystem::path full = std::filesystem::absolute(path_, ec).lexically_normal();
  const std::string hint = readableOnly_ ? " (it can be read: orv --read-only opens the board without writing)" : "";
  return (ec ? path_ : full).string() + ": " + reason + hint;
}

// The division drops a part record: 1000 bytes in records of 400 count as 2. Size() ends the
// program on a closed file before a recordSize_ still at 0 could divide.
int RecordFile::Count() const { return static_cast<int>(Size() / recordSize_); }

// A negative number is reported as kReadPastEnd for writes too. The product is formed in size_t,
// as an int could overflow in a large file.
off_t RecordFile::OffsetOf(int record, const char* operation) const {
  RequireOpen(operation);
  if (record < 0) Fail(ioerr::kReadPastEnd, operation);
  return static_cast<off_t>(static_cast<std::size_t>(record) * recordSize_);
}

void RecordFile::ReadAt(int record, std::span<std::uint8_t> bytes) {
  const off_t offset = OffsetOf(record, "read");
  std::size_t done = 0;
  if (const std::error_code ec = file_.ReadAt(static_cast<std::uint64_t>(offset), bytes, done)) {
    Fail(RuntimeErrorFromErrno(ec.value()), "read");
  }
  // Meeting the end of the file is no error to file_.ReadAt, it only leaves `done` short, so the
  // length has to be compared here.
  if (done < bytes.size()) RaiseMissingRecord();
}

void RecordFile::RaiseMissingRecord() const { Fail(ioerr::kReadPastEnd, "read"); }

bool RecordFile::TryReadAt(int record, std::span<std::uint8_t> bytes) const {
  // A negative number must be stopped before the cast below, which would turn it into a huge
  // offset. On false the buffer may already hold part of the record.
  if (!file_.IsOpen() || record < 0) return false;
  std::size_t done = 0;
  return !file_.ReadAt(static_cast<std::uint64_t>(record) * recordSize_, bytes, done) && done == bytes.size();
}

int RecordFile::ReadRecordsAt(int first, std::span<std::uint8_t> bytes) const {
  const off_t offset = OffsetOf(first, "read");
  std::size_t done = 0;
  if (const std::error_code ec = file_.ReadAt(static_cast<std::uint64_t>(offset), bytes, done)) {
    Fail(RuntimeErrorFromErrno(ec.value()), "read");
  }
  // With records of 400 bytes and 1000 bytes left in the file, the result is 2; the 200 bytes of
  // the part record may lie in the buffer but are not counted.
  return static_cast<int>(done / recordSize_);
}

// No value means a failed read, a closed file or a negative number; 0 means that no whole record
// was there.
std::optional<int> RecordFile::TryReadRecordsAt(int first, std::span<std::uint8_t> bytes) const {
  if (!file_.IsOpen() || first < 0) return std::nullopt;
  std::size_t done = 0;
  if (file_.ReadAt(static_cast<std::uint64_t>(first) * recordSize_, bytes, done)) return std::nullopt;
  return static_cast<int>(done / recordSize_);
}

void RecordFile::WriteAt(int record, std::span<const std::uint8_t> bytes) {
  // Called for its checks alone: a closed file and a negative number get their own error codes
  // before TryWriteAt reduces every failure to false.
  OffsetOf(record, "write");
  if (!TryWriteAt(record, bytes)) Fail(ioerr::kWriteFailed, "write");
}

bool RecordFile::TryWriteAt(int record, std::span<const std::uint8_t> bytes) {
  if (!file_.IsOpen() || record < 0) return false;
  return !file_.WriteAt(static_cast<std::uint64_t>(record) * recordSize_, bytes);
}

bool RecordFile::TryAppend(std::span<const std::uint8_t> bytes, Appended& appended) {
  // Cleared first, so that a closed file reports no bytes written.
  appended.bytes = 0;
  return file_.IsOpen() && !AppendAtEnd(file_.get(), bytes, appended);
}

bool RecordFile::TrySize(std::uint64_t& size) const { return file_.IsOpen() && !file_.Size(size); }

bool RecordFile::TryTruncate(std::uint64_t size) {
  return file_.IsOpen() && !file_.Truncate(size);
}

void RecordFile::Close() { file_.Close(); }

}  // namespace orv

#pragma once
// A file of fixed-size records, opened for reading, or for reading and writing: the small
// set of operations every command uses on the board's files. Records are
// read and written at their numbers (whole-file scans read through a
// RecordBlockReader). Failures the program does not expect end it with the
// run-time error report.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <sys/types.h>
#include <string>
#include <system_error>

#include "platform/AppendAtEnd.h"
#include "platform/FileDescriptor.h"
#include "platform/FileState.h"
#include "platform/PositionalFile.h"

namespace orv {

// ReadOnlyWritable opens for reading only, yet refuses a file this process
// may not write, as an open for writing would: the board's files are held
// that way and opened for writing only for the moment of a write.
enum class FileAccess { ReadWrite, ReadOnly, ReadOnlyWritable };

class RecordFile {
 public:
  RecordFile() = default;

  // Opens an existing file (for reading and writing unless asked for reading
  // only); false when it cannot, with the system's reason in openError().
  bool Open(const std::filesystem::path& path, std::size_t recordSize, FileAccess access = FileAccess::ReadWrite);
  // Takes over a descriptor open on the file at path (for reading only).
  void Adopt(const std::filesystem::path& path, std::size_t recordSize, FileDescriptor fd);
  bool IsOpen() const { return file_.IsOpen(); }
  // The open descriptor, for a lease taken on it (MomentLease); -1 while closed.
  int Descriptor() const { return file_.get(); }
  // The open file's identity; none while closed.
  std::optional<FileIdentity> Identity() const { return file_.Identity(); }
  // The open descriptor, for a lease on it.
  int descriptor() const { return file_.get(); }
  const std::filesystem::path& path() const { return path_; }
  std::size_t recordSize() const { return recordSize_; }
  std::error_code openError() const { return openError_; }
  // "/full/path/NAME: the reason" of a failed Open, for the line after a
  // numbered error; for a file refused as ReadOnlyWritable that may be read,
  // the hint that orv --read-only opens the board.
  std::string OpenFailure() const;
  // The run-time report of a failed Open ("NAME open").
  [[noreturn]] void RaiseOpenFailure() const;

  // Whole records in the file; a part record at the end is not counted.
  int Count() const;
  // The file's length in bytes, a part record included.
  std::uint64_t Size() const;
  // The open file's identity, size and modification time (run-time report when closed).
  FileState State() const;
  void ReadAt(int record, std::span<std::uint8_t> bytes);
  // ReadAt that reports a failure (or a record past the end) instead.
  bool TryReadAt(int record, std::span<std::uint8_t> bytes) const;
  void WriteAt(int record, std::span<const std::uint8_t> bytes);
  // WriteAt that reports a failure instead of ending the program, for the
  // callers that show their own error or undo what they wrote.
  bool TryWriteAt(int record, std::span<const std::uint8_t> bytes);
  // Adds the bytes at the end of the file as it is at that moment, in one
  // write (platform/AppendAtEnd), and says where they landed (also the part
  // a failed write left); false when the write failed.
  bool TryAppend(std::span<const std::uint8_t> bytes, Appended& appended);
  // Size that reports a failure instead.
  bool TrySize(std::uint64_t& size) const;
  // Cuts the file back to `size` bytes; false when it cannot.
  bool TryTruncate(std::uint64_t size);
  // As many whole records from `first` on as fit in `bytes` and the file
  // holds now: fewer at the end of the file (none past it). A failed read
  // ends the program with the run-time report.
  int ReadRecordsAt(int first, std::span<std::uint8_t> bytes) const;
  // ReadRecordsAt that reports a failed read (none) instead.
  std::optional<int> TryReadRecordsAt(int first, std::span<std::uint8_t> bytes) const;
  // The run-time report of a record the file does not hold ("NAME read").
  [[noreturn]] void RaiseMissingRecord() const;
  void Close();

 private:
  [[noreturn]] void Fail(int code, const char* operation) const;
  void RequireOpen(const char* operation) const;
  off_t OffsetOf(int record, const char* operation) const;
  PositionalFile file_;
  std::size_t recordSize_ = 0;
  std::filesystem::path path_;
  std::error_code openError_;
  bool readableOnly_ = false;  // opened for reading, refused for writing
};

// The run-time error number for an errno value of a file operation.
int RuntimeErrorFromErrno(int err);

}  // namespace orv

#pragma once
// A file of fixed-size records, opened for reading and writing: the small
// set of operations every command uses on the board's files. Failures the
// program does not expect end it with the run-time error report.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/FileDescriptor.h"

namespace orv {

class RecordFile {
 public:
  RecordFile() = default;

  // Opens an existing file for reading and writing; false when it cannot.
  bool Open(const std::filesystem::path& path, std::size_t recordSize);
  bool IsOpen() const { return fd_.IsOpen(); }
  const std::filesystem::path& path() const { return path_; }

  // Whole records in the file; a part record at the end is not counted.
  int Count() const;
  void Seek(int record);
  void Read(std::span<std::uint8_t> record);
  void Write(std::span<const std::uint8_t> record);
  // Seek and Write that report a failure instead of ending the program, for
  // the callers that show their own error.
  bool TryWriteAt(int record, std::span<const std::uint8_t> bytes);
  void Close();

 private:
  [[noreturn]] void Fail(int code, const char* operation) const;
  void RequireOpen(const char* operation) const;
  FileDescriptor fd_;
  std::size_t recordSize_ = 0;
  std::filesystem::path path_;
};

// The run-time error number for an errno value of a file operation.
int RuntimeErrorFromErrno(int err);

}  // namespace orv

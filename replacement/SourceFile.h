#pragma once
// A board file as a pass reads it (through a descriptor for reading only,
// its own or one of the pass's lease):
// which file it was, its size and modification time when the pass opened it,
// and the digest of every record the pass read. Before and after the pass
// puts its new file in place, StillAsRead tells whether another program (the
// board, running meanwhile) has changed or replaced the file since.
//
// Read through a lease that sees every writer of the file, the records are
// not read back: while that lease holds, it proves them unchanged (see
// UserFileReplacement), and StillAsRead, which is not asked then, says no.
// Their digest still serves the file's fingerprint, so that the file is not
// read once more for it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "data/FileFingerprint.h"
#include "data/RecordBlockReader.h"
#include "data/RecordDigest.h"
#include "data/RecordFile.h"
#include "platform/FileLease.h"
#include "platform/FileState.h"

namespace orv {

class SourceFile {
 public:
  // A file that cannot be opened ends the program with the run-time report.
  SourceFile(const std::filesystem::path& path, std::size_t recordSize);
  // The file at path read through the pass's lease. A closed descriptor
  // ends the program with the run-time report.
  SourceFile(const std::filesystem::path& path, std::size_t recordSize, SharedLease lease);
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;

  // Whole records in the file when it was opened.
  int Count() const { return count_; }
  // The records in file order, from the first, Count() of them, each one
  // handed out added to the digest: the pass reads them with
  // NextOrRuntimeError, so that a record no longer there ends the program.
  RecordBlockReader InFileOrder() { return RecordBlockReader(file_, {.records = count_, .digest = &digest_}); }
  // The records at the numbers in `order` (each number once), in that order,
  // handed to `take` in pieces of about a megabyte: for each piece the file
  // is read in file order, in blocks of up to 256 KiB, only where the piece
  // has a record. A record past the end ends the program with the run-time
  // report. Records read `Again`, which this reading has handed out before,
  // are not added to the digest a second time (a change between the two
  // reads shows in the digest of the first).
  enum class Reading { First, Again };
  void ReadInOrder(std::span<const int> order, const std::function<void(std::span<const std::uint8_t>)>& take,
                   Reading reading = Reading::First);
  // The file named `at` (the file's own name unless given) is the file the
  // pass opened, with the size and modification time it had then, and its
  // records read back (through the pass's descriptor) as the pass read them.
  bool StillAsRead() const { return StillAsRead(path_); }
  bool StillAsRead(const std::filesystem::path& at) const;
  // The same without reading the records again.
  bool SameAsOpened(const std::filesystem::path& at) const;
  // Another reading of the same file (an earlier phase of the same pass)
  // found it as this one did.
  bool ReadAlike(const SourceFile& other) const;
  // Every record was read once, in whatever order.
  bool ReadWhole() const { return digest_.Records() == static_cast<std::uint64_t>(count_); }
  // The fingerprint of the file open at fd as it is now: where it is the
  // file the pass read, with the size and time it had, and the pass read
  // every record, from their digest; else read whole. Its records must be
  // as the pass read them (StillAsRead, or the pass's lease).
  std::optional<FileFingerprint> Fingerprint(FileDescriptor fd) const;
  const std::filesystem::path& path() const { return path_; }
  // The file as the pass opened it.
  const FileState& state() const { return state_; }

 private:
  // The size and time before the first read, and the count they give.
  void Opened();

  std::filesystem::path path_;
  std::size_t recordSize_;
  RecordFile file_;
  int count_ = 0;
  FileState state_;
  RecordDigest digest_;
  bool readBack_ = true;  // StillAsRead reads the records back
};

}  // namespace orv

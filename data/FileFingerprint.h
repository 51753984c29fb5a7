#pragma once
// What a replacement's marker keeps of each file it concerns: which file it
// is, its size, its modification and change times in nanoseconds and a
// digest of its bytes, so that a later start can tell whether any program
// wrote to it after the marker was written. A rename sets the change time
// too, so a file that has moved is compared without it. The digest is the
// RecordDigest of the file's whole records of its record size, by number,
// and of the part record after them (if any) as the next number: a pass
// that digested every record as it read or wrote them needs only the part
// record read to have the file's digest.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>

#include "data/RecordDigest.h"
#include "data/RecordFile.h"
#include "platform/FileDescriptor.h"
#include "platform/FileState.h"

namespace orv {

struct FileFingerprint {
  FileState state;
  std::int64_t changedNs = 0;
  std::uint64_t digest = 0;
  bool operator==(const FileFingerprint&) const = default;
};

// The file open at fd (taken over), its bytes read through it; none when a
// read fails.
std::optional<FileFingerprint> FingerprintOf(FileDescriptor fd, std::size_t recordSize);
// The file the name leads to now; none when it cannot be read.
std::optional<FileFingerprint> FingerprintOf(const std::filesystem::path& path, std::size_t recordSize);
// The file open at fd (taken over) whose whole records, as they are now, are
// those `records` digested: only the part record after them is read. Where
// the digest holds another number of records than the file, the file is
// read whole.
std::optional<FileFingerprint> FingerprintOf(FileDescriptor fd, std::size_t recordSize, RecordDigest records);

// The same file with the same bytes and times (the change time only when
// the file has not moved since).
bool SameFingerprint(const FileFingerprint& then, const FileFingerprint& now, bool changeTimeToo);

// "DEVICE INODE SIZE MODIFIED CHANGED DIGEST", decimal.
std::string FingerprintText(const FileFingerprint& fingerprint);
// The same read back; none when the six numbers are not there.
std::optional<FileFingerprint> ReadFingerprint(std::istream& in);

}  // namespace orv

/*
 * Condenses a file into its identity, size, times and a digest of its bytes, and compares, writes
 * or reads back the result. The FingerprintOf forms differ in how they get the file and in whether
 * a digest of its whole records comes along; all end in Fingerprint, which reads what is not
 * digested yet. FingerprintText and ReadFingerprint have to keep the same order of numbers.
 */
#include "data/FileFingerprint.h"

#include <algorithm>
#include <vector>

namespace orv {

namespace {

// The bytes read at a time where the file is read whole.
constexpr std::size_t kBlockBytes = 256u << 10;

// The file is read by the byte (a RecordFile of one-byte records), so that
// the part record at its end is read too.
std::optional<FileFingerprint> Fingerprint(const RecordFile& file, std::size_t recordSize,
                                           std::optional<RecordDigest> records) {
  // Taken before the bytes are read, so a write during the reading leaves the older times in the
  // fingerprint.
  const std::optional<FileState> state = StateOf(file.descriptor());
  const std::optional<std::int64_t> changed = ChangeTimeOf(file.descriptor());
  if (!state || !changed) return std::nullopt;
  // With 1000 bytes and records of 400, a digest of 2 records is carried on from byte 800; one of
  // any other count is dropped and reading starts at record 0.
  if (!records || records->Records() != state->size / recordSize) records = RecordDigest();
  // The whole records from the first one not digested, and the part record after them.
  std::vector<std::uint8_t> block(std::max<std::size_t>(1, kBlockBytes / recordSize) * recordSize);
  for (std::uint64_t record = records->Records(); record * recordSize < state->size;) {
    const std::optional<int> read = file.TryReadRecordsAt(static_cast<int>(record * recordSize), block);
    if (!read) return std::nullopt;
    const auto bytes = std::span<const std::uint8_t>(block).first(static_cast<std::size_t>(*read));
    for (std::size_t from = 0; from < bytes.size(); from += recordSize, ++record) {
      // The last piece may be a part record: in a file of 1000 bytes the 200 from byte 800 go in
      // as record 2.
      records->Add(static_cast<int>(record), bytes.subspan(from, std::min(recordSize, bytes.size() - from)));
    }
    // A short block means the file's end. Without this stop, a file that shrank after its size was
    // taken would give no bytes and the loop would not advance.
    if (bytes.size() < block.size()) break;
  }
  return FileFingerprint{.state = *state, .changedNs = *changed, .digest = records->Value()};
}

}  // namespace

std::optional<FileFingerprint> FingerprintOf(FileDescriptor fd, std::size_t recordSize) {
  RecordFile file;
  // A record size of 1 makes record numbers byte offsets, which Fingerprint counts on when it
  // reads.
  file.Adopt({}, 1, std::move(fd));
  return Fingerprint(file, recordSize, std::nullopt);
}

std::optional<FileFingerprint> FingerprintOf(const std::filesystem::path& path, std::size_t recordSize) {
  RecordFile file;
  if (!file.Open(path, 1, FileAccess::ReadOnly)) return std::nullopt;
  return Fingerprint(file, recordSize, std::nullopt);
}

std::optional<FileFingerprint> FingerprintOf(FileDescriptor fd, std::size_t recordSize, RecordDigest records) {
  RecordFile file;
  file.Adopt({}, 1, std::move(fd));
  return Fingerprint(file, recordSize, records);
}

bool SameFingerprint(const FileFingerprint& then, const FileFingerprint& now, bool changeTimeToo) {
  return then.state == now.state && then.digest == now.digest && (!changeTimeToo || then.changedNs == now.changedNs);
}

std::string FingerprintText(const FileFingerprint& f) {
  return std::to_string(f.state.identity.device) + " " + std::to_string(f.state.identity.inode) + " " +
         std::to_string(f.state.size) + " " + std::to_string(f.state.modifiedNs) + " " + std::to_string(f.changedNs) +
         " " + std::to_string(f.digest);
}

std::optional<FileFingerprint> ReadFingerprint(std::istream& in) {
  unsigned long long device = 0, inode = 0, size = 0, digest = 0;
  long long modified = 0, changed = 0;
  // A number that is missing or does not fit its type fails the stream, and no half-filled
  // fingerprint is returned.
  if (!(in >> device >> inode >> size >> modified >> changed >> digest)) return std::nullopt;
  return FileFingerprint{.state = {.identity = {static_cast<dev_t>(device), static_cast<ino_t>(inode)},
                                   .size = size,
                                   .modifiedNs = modified},
                         .changedNs = changed,
                         .digest = digest};
}

}  // namespace orv

#include "data/FileFingerprint.h"

#include <vector>

#include "data/RecordDigest.h"
#include "data/RecordFile.h"

namespace orv {

namespace {

// The bytes digested in pieces of this many, each piece a record of the digest.
constexpr std::size_t kPiece = 64u << 10;

std::optional<FileFingerprint> Fingerprint(const RecordFile& file) {
  const std::optional<FileState> state = StateOf(file.descriptor());
  const std::optional<std::int64_t> changed = ChangeTimeOf(file.descriptor());
  if (!state || !changed) return std::nullopt;
  RecordDigest digest;
  std::vector<std::uint8_t> piece(kPiece);
  for (std::uint64_t at = 0; at < state->size; at += kPiece) {
    const std::optional<int> read = file.TryReadRecordsAt(static_cast<int>(at), piece);
    if (!read) return std::nullopt;
    digest.Add(static_cast<int>(at / kPiece), std::span(piece).first(static_cast<std::size_t>(*read)));
    if (static_cast<std::size_t>(*read) < kPiece) break;
  }
  return FileFingerprint{.state = *state, .changedNs = *changed, .digest = digest.Value()};
}

}  // namespace

std::optional<FileFingerprint> FingerprintOf(FileDescriptor fd) {
  RecordFile file;
  file.Adopt({}, 1, std::move(fd));
  return Fingerprint(file);
}

std::optional<FileFingerprint> FingerprintOf(const std::filesystem::path& path) {
  RecordFile file;
  if (!file.Open(path, 1, FileAccess::ReadOnly)) return std::nullopt;
  return Fingerprint(file);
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
  if (!(in >> device >> inode >> size >> modified >> changed >> digest)) return std::nullopt;
  return FileFingerprint{.state = {.identity = {static_cast<dev_t>(device), static_cast<ino_t>(inode)},
                                   .size = size,
                                   .modifiedNs = modified},
                         .changedNs = changed,
                         .digest = digest};
}

}  // namespace orv

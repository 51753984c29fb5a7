#include "replacement/SourceFile.h"

#include <algorithm>
#include <utility>

#include "platform/FaultPoint.h"
#include "replacement/RadixSort.h"

namespace orv {

namespace {

// ReadInOrder: the bytes of a piece, and of the reads that fill it.
constexpr std::size_t kPieceBytes = 1u << 20, kBlockBytes = 256u << 10;

int RecordOf(std::uint64_t wanted) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(wanted >> 32)); }

}  // namespace

SourceFile::SourceFile(const std::filesystem::path& path, std::size_t recordSize)
    : path_(path), recordSize_(recordSize) {
  if (!file_.Open(path, recordSize, FileAccess::ReadOnly)) file_.RaiseOpenFailure();
  Opened();
}

SourceFile::SourceFile(const std::filesystem::path& path, std::size_t recordSize, SharedLease lease)
    : path_(path), recordSize_(recordSize), readBack_(!lease.seesEveryWriter) {
  file_.Adopt(path, recordSize, std::move(lease.fd));
  Opened();
}

// A change after the size and time shows in one or the other, or in the
// bytes read back.
void SourceFile::Opened() {
  state_ = file_.State();
  count_ = static_cast<int>(state_.size / recordSize_);
}

void SourceFile::ReadInOrder(std::span<const int> order,
                             const std::function<void(std::span<const std::uint8_t>)>& take, Reading reading) {
  const std::size_t perPiece = std::max<std::size_t>(1, kPieceBytes / recordSize_);
  const int perBlock = static_cast<int>(std::max<std::size_t>(1, kBlockBytes / recordSize_));
  // Record number (high half) and place in the piece (low half).
  std::vector<std::uint64_t> wanted, spare;
  RecordDigest* const digest = reading == Reading::First ? &digest_ : nullptr;
  std::vector<std::uint8_t> piece, block;
  for (std::size_t first = 0; first < order.size(); first += perPiece) {
    const std::size_t records = std::min(perPiece, order.size() - first);
    wanted.clear();
    for (std::size_t k = 0; k < records; ++k) {
      wanted.push_back(static_cast<std::uint64_t>(static_cast<std::uint32_t>(order[first + k])) << 32 | k);
    }
    // In file order: by the record number (each one is in the piece once).
    RadixSortByKey(wanted, spare, 4, [](std::uint64_t w) { return w >> 32; });
    piece.resize(records * recordSize_);
    for (auto from = wanted.begin(); from != wanted.end();) {
      // One read from this record to the last wanted one within a block's
      // length: a read that fails wanted a record the old reading did too.
      const int blockFirst = RecordOf(*from);
      auto to = from;
      while (to != wanted.end() && RecordOf(*to) - blockFirst < perBlock) ++to;
      block.resize(static_cast<std::size_t>(RecordOf(*(to - 1)) - blockFirst + 1) * recordSize_);
      file_.ReadAt(blockFirst, block);
      for (; from != to; ++from) {
        const auto record = std::span<const std::uint8_t>(block).subspan(
            static_cast<std::size_t>(RecordOf(*from) - blockFirst) * recordSize_, recordSize_);
        const auto place = static_cast<std::ptrdiff_t>((*from & 0xFFFFFFFFu) * recordSize_);
        std::copy(record.begin(), record.end(), piece.begin() + place);
        if (digest != nullptr) digest->Add(RecordOf(*from), record);
      }
    }
    take(piece);
  }
}

bool SourceFile::SameAsOpened(const std::filesystem::path& at) const {
  const std::optional<FileState> now = StateOf(at);
  return now && *now == state_;
}

bool SourceFile::StillAsRead(const std::filesystem::path& at) const {
  if (!readBack_ || !SameAsOpened(at)) return false;
  // The name leads to the open file: its records read back through it.
  // A file that ends short gives fewer records, and so another digest.
  FaultPoint("records-read-back");
  RecordDigest again;
  RecordBlockReader records(file_, {.records = count_, .digest = &again, .failure = ReadFailure::EndsTheRecords});
  while (records.NextBlock()) {
  }
  return !records.ReadFailed() && again == digest_;
}

std::optional<FileFingerprint> SourceFile::Fingerprint(FileDescriptor fd) const {
  const std::optional<FileState> now = StateOf(fd.get());
  if (!ReadWhole() || !now || !(*now == state_)) return FingerprintOf(std::move(fd), recordSize_);
  return FingerprintOf(std::move(fd), recordSize_, digest_);
}

bool SourceFile::ReadAlike(const SourceFile& other) const {
  return path_ == other.path_ && state_ == other.state_ && readBack_ == other.readBack_ && digest_ == other.digest_;
}

}  // namespace orv

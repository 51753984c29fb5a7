#include "maintenance/SourceFile.h"

#include <algorithm>


namespace orv {

namespace {

// About 64 KiB of USERS.BBS per read.
constexpr int kRecordsPerRead = 400;

}  // namespace

SourceFile::SourceFile(const std::filesystem::path& path, std::size_t recordSize)
    : SourceFile(path, recordSize, Reading{}) {
  if (count_ < 0) file_.RaiseOpenFailure();
}

SourceFile::SourceFile(const std::filesystem::path& path, std::size_t recordSize, Reading)
    : path_(path), recordSize_(recordSize) {
  if (!file_.Open(path, recordSize, FileAccess::ReadOnly)) {
    count_ = -1;
    return;
  }
  // The size and time before the first read: a change after them shows in
  // one or the other, or in the bytes read back.
  identity_ = file_.Identity();
  count_ = static_cast<int>(identity_.size / recordSize);
  file_.Seek(0);
}

std::span<const std::uint8_t> SourceFile::ReadNext() {
  if (next_ == blockEnd_) {
    // Past the end one record is asked for, so that the read reports it.
    const int records = std::max(1, std::min(kRecordsPerRead, count_ - next_));
    block_.resize(static_cast<std::size_t>(records) * recordSize_);
    file_.Read(block_);
    blockFirst_ = next_;
    blockEnd_ = next_ + records;
  }
  const auto at = static_cast<std::size_t>(next_ - blockFirst_) * recordSize_;
  const auto record = std::span<const std::uint8_t>(block_).subspan(at, recordSize_);
  digest_.Add(next_++, record);
  return record;
}

void SourceFile::ReadAt(int record, std::span<std::uint8_t> bytes) {
  file_.ReadAt(record, bytes);
  digest_.Add(record, bytes);
}

bool SourceFile::SameAsOpened(const std::filesystem::path& at) const {
  const std::optional<FileIdentity> now = IdentityOf(at);
  return now && *now == identity_;
}

bool SourceFile::StillAsRead(const std::filesystem::path& at) const {
  if (!SameAsOpened(at)) return false;
  SourceFile again(at, recordSize_, Reading{});
  if (again.Count() != count_ || !(again.identity_ == identity_)) return false;
  for (int record = 0; record < again.Count(); ++record) again.ReadNext();
  return again.digest_ == digest_;
}

bool SourceFile::ReadAlike(const SourceFile& other) const {
  return path_ == other.path_ && identity_ == other.identity_ && digest_ == other.digest_;
}

}  // namespace orv

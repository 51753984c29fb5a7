/*
 * Opens the five files of a message base as one set and appends messages to them. Append takes a
 * lock on the info file, reads the counters, checks for room, and writes text, header, index and
 * to-index records before the counters. The record files stay open between calls, while the lock
 * lasts for one Append. Open must have succeeded before Append is called.
 */
#include "reports/MessageBase.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/DosName.h"
#include "platform/FaultPoint.h"
#include "reports/HudsonBase.h"

namespace orv::hudson {

namespace {

constexpr auto kLockRetry = std::chrono::milliseconds(20);

// A write lock on a whole file, held until the object goes. It belongs to
// its own open file description, so closing other descriptors of the file
// does not release it, and it conflicts with the locks of other programs.
class WriteLock {
 public:
  WriteLock() = default;
  // A copy would close the same descriptor twice and so drop the lock early.
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  ~WriteLock() {
    if (fd_ >= 0) ::close(fd_);
  }

  // False only when another program holds a lock for the whole wait. Where
  // the file system keeps no locks there is nothing to wait for.
  bool Acquire(const std::filesystem::path& file, std::chrono::milliseconds wait) {
    fd_ = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) return true;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      // Zeroed start and length mean the whole file, including bytes added later.
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      if (::fcntl(fd_, F_OFD_SETLK, &lock) == 0) return true;
      // A signal cut the call short, which says nothing about the lock, so it is tried again
      // without a sleep.
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EACCES) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(kLockRetry);
    }
  }

 private:
  int fd_ = -1;
};

template <typename Record>
void AppendRecord(RecordFile& file, const Record& record) {
  // Records count from 0, so the present count is the index just past the last one.
  file.WriteAt(file.Count(), record);
}

}  // namespace

std::optional<BaseFile> MessageBase::Open(const std::filesystem::path& directory) {
  // The entries refer to the members themselves, so opening through the table opens the object's
  // own files.
  const struct {
    RecordFile& file;
    const char* name;
    std::size_t recordSize;
    BaseFile id;
  } files[] = {
      {index_, "MSGIDX.BBS", kIndexSize, BaseFile::Index},
      {info_, "MSGINFO.BBS", kInfoSize, BaseFile::Info},
      {header_, "MSGHDR.BBS", kHeaderSize, BaseFile::Header},
      {toIndex_, "MSGTOIDX.BBS", kToIndexSize, BaseFile::ToIndex},
      {text_, "MSGTXT.BBS", kTextBlockSize, BaseFile::Text},
  };
  for (const auto& f : files) {
    if (!f.file.Open(FindDosName(directory, f.name), f.recordSize)) {
      // Closes the files opened before the failing one too, so no half-open base is left; the
      // caller learns which file failed first.
      Close();
      return f.id;
    }
  }
  return std::nullopt;
}

AppendResult MessageBase::Append(const NewMessage& message, std::chrono::milliseconds lockWait) {
  WriteLock lock;
  if (!lock.Acquire(info_.path(), lockWait)) return {AppendResult::Locked};
  MessageInfo info;
  // Read only once the lock is held; counters read earlier could miss a message another program
  // has just posted under its lock.
  info_.ReadAt(0, info.bytes());
  const std::vector<TextBlock> blocks = EncodeTextBlocks(message.text);
  // The new text begins here: with 10 blocks in the file, a message of three takes blocks 10, 11
  // and 12.
  const int firstBlock = text_.Count();
  // Both limits are checked before the first write, so a full base is left untouched.
  if (!info.RoomFor(message.board) || !BlocksAddressable(firstBlock, blocks.size())) return {AppendResult::Full};

  // Counted in the local copy only; the file keeps the old counters until the last write.
  const std::uint16_t number = info.CountNewMessage(message.board);
  const auto board = static_cast<std::uint8_t>(message.board);
  // Text goes first because the header records where it starts and how many blocks it has.
  for (std::size_t i = 0; i < blocks.size(); ++i) text_.WriteAt(firstBlock + static_cast<int>(i), blocks[i]);
  FaultPoint("message-text");
  AppendRecord(header_, EncodeHeader(MessageHeader{number, static_cast<std::uint16_t>(firstBlock),
                                                   static_cast<std::uint16_t>(blocks.size()), board, message.time,
                                                   message.date, message.to, message.from, message.subject}));
  FaultPoint("message-header");
  AppendRecord(index_, EncodeIndex(number, board));
  FaultPoint("message-index");
  AppendRecord(toIndex_, EncodeToIndex(message.to));
  FaultPoint("message-to-index");
  // Written last, so a run that ends earlier leaves the old counters in place, with at most
  // uncounted records at the ends of the other files.
  info_.WriteAt(0, info.bytes());
  FaultPoint("message-info");
  return {AppendResult::Posted, number};
}

void MessageBase::Close() {
  for (RecordFile* f : {&index_, &info_, &header_, &toIndex_, &text_}) f->Close();
}

}  // namespace orv::hudson

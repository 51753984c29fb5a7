/*
 * Plays the other program that writes to a board during a session, and tells afterwards whose
 * bytes are there. Make changes the files on the disk and AppliedTo changes a copy of their bytes
 * in memory. Both build their records with the same helpers, so that the results can be compared
 * byte for byte. Judge makes that comparison against the old pair and the session's new pair. A
 * step altered in Make has to be altered in AppliedTo as well, or a change that went well is
 * judged as Mixed.
 */
#include "support/BoardChange.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "data/CompanionRecords.h"
#include "data/UserRecord.h"
#include "support/TempDir.h"

namespace orv::test {

namespace {

constexpr std::size_t kUser = UserRecord::kSize, kLastRead = LastReadRecord::kSize;

// Called once for the disk and again for the bytes in memory, so its result must not vary between
// calls, as it would with a time in it.
std::vector<std::uint8_t> NewCaller() {
  UserRecord user;
  user.SetName("Caller Who Logged On");
  user.SetCity("Meanwhile");
  return {user.bytes().begin(), user.bytes().end()};
}

std::vector<std::uint8_t> CallerLastRead() {
  LastReadRecord lastRead;
  lastRead.SetEntry(1, 4242);
  return {lastRead.bytes().begin(), lastRead.bytes().end()};
}

// The copy has no limit of its own: the bytes given must not be longer than one user record.
UserRecord EditedUser(std::span<const std::uint8_t> bytes) {
  UserRecord user;
  std::copy(bytes.begin(), bytes.end(), user.bytes().begin());
  user.SetCity("Changed Meanwhile");
  return user;
}

// Works in place through a record object, so entries other than 2 keep their values. The span must
// have room for a whole last-read record.
void EditLastRead(std::span<std::uint8_t> bytes) {
  LastReadRecord lastRead;
  std::copy(bytes.begin(), bytes.end(), lastRead.bytes().begin());
  lastRead.SetEntry(2, 777);
  std::copy(lastRead.bytes().begin(), lastRead.bytes().end(), bytes.begin());
}

// The record number of the user in the file's bytes; -1 when not there.
long Find(const std::vector<std::uint8_t>& users, const std::vector<std::uint8_t>& record) {
  // Goes by whole records and takes the first match; a partial record at the end is not looked at.
  // The record sought sets how many bytes are compared, so it must not exceed one record, and an
  // empty one would match record 0.
  for (std::size_t at = 0; at + kUser <= users.size(); at += kUser) {
    if (std::equal(record.begin(), record.end(), users.begin() + static_cast<long>(at))) {
      return static_cast<long>(at / kUser);
    }
  }
  return -1;
}

// With O_APPEND the system finds the end of the file at the moment of writing and the offset is
// not used. Without it the bytes go to the offset and the rest of the file stays. A short write
// counts as failure.
bool WriteAt(const std::filesystem::path& file, int flags, off_t offset, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(file.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool done = (flags & O_APPEND) != 0 ? ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())
                                            : ::pwrite(fd, bytes.data(), bytes.size(), offset) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  return done;
}

}  // namespace

const char* ChangeName(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::AppendBoth: return "append to both files";
    case ChangeKind::EditInPlace: return "edit in place";
    case ChangeKind::ReplaceByRename: return "replace by rename";
    case ChangeKind::ReadBoth: return "a read of both files";
  }
  return "";
}

PairBytes ReadPair(const std::filesystem::path& board) {
  return {ReadBytes(board / "USERS.BBS"), ReadBytes(board / "LASTREAD.BBS")};
}

bool BoardChange::Make(const std::filesystem::path& board) const {
  const std::filesystem::path users = board / "USERS.BBS", lastRead = board / "LASTREAD.BBS";
  switch (kind) {
    case ChangeKind::AppendBoth:
      // The order matters on failure: LASTREAD.BBS is not touched unless the user record was
      // appended in full.
      return WriteAt(users, O_WRONLY | O_APPEND, 0, NewCaller()) &&
             WriteAt(lastRead, O_WRONLY | O_APPEND, 0, CallerLastRead());
    case ChangeKind::EditInPlace: {
      // The board knows where its caller's record is: it looks once, then
      // writes the user's record and the last-read record beside it.
      const long record = Find(ReadBytes(users), edited);
      // The record number times the record size gives the place: with 158-byte records, number 3
      // starts at byte 474.
      if (record < 0 || !WriteAt(users, O_WRONLY, record * static_cast<off_t>(kUser), EditedUser(edited).bytes())) {
        return false;
      }
      // One descriptor serves both the read and the write, so they reach the same file even if
      // another is renamed over it in between.
      const int fd = ::open(lastRead.c_str(), O_RDWR | O_CLOEXEC);
      if (fd < 0) return false;
      std::vector<std::uint8_t> bytes(kLastRead);
      const off_t at = record * static_cast<off_t>(kLastRead);
      bool done = ::pread(fd, bytes.data(), kLastRead, at) == static_cast<ssize_t>(kLastRead);
      // After a short read this edits a buffer that is then dropped, since done keeps it from
      // being written.
      EditLastRead(bytes);
      done = done && ::pwrite(fd, bytes.data(), kLastRead, at) == static_cast<ssize_t>(kLastRead);
      ::close(fd);
      return done;
    }
    case ChangeKind::ReplaceByRename: {
      std::vector<std::uint8_t> bytes = ReadBytes(users);
      const long record = Find(bytes, edited);
      if (record < 0) return false;
      const UserRecord user = EditedUser(edited);
      std::copy(user.bytes().begin(), user.bytes().end(), bytes.begin() + record * static_cast<long>(kUser));
      // Written in the board's own directory, so that the rename stays within one filesystem and
      // swaps the file in one step: an open finds the old file or the new one, not a part of
      // either.
      const std::filesystem::path written = board / "USERS.NEW";
      WriteBytes(written, bytes);
      // With an error code the rename reports failure through the return value and does not throw.
      std::error_code ec;
      std::filesystem::rename(written, users, ec);
      return !ec;
    }
    case ChangeKind::ReadBoth: return Find(ReadBytes(users), edited) >= 0 && !ReadBytes(lastRead).empty();
  }
  return false;
}

// The pair is taken by value, so the caller's own bytes stay as they were for later comparisons.
PairBytes BoardChange::AppliedTo(PairBytes pair) const {
  if (kind == ChangeKind::ReadBoth) return pair;
  if (kind == ChangeKind::AppendBoth) {
    const auto user = NewCaller(), lastRead = CallerLastRead();
    pair.users.insert(pair.users.end(), user.begin(), user.end());
    pair.lastRead.insert(pair.lastRead.end(), lastRead.begin(), lastRead.end());
    return pair;
  }
  const long record = Find(pair.users, edited);
  // A user who is not there leaves the pair unchanged, just as Make then returns false without
  // writing.
  if (record < 0) return pair;
  const UserRecord user = EditedUser(edited);
  std::copy(user.bytes().begin(), user.bytes().end(), pair.users.begin() + record * static_cast<long>(kUser));
  // A replacement by rename touches USERS.BBS alone. For an edit in place the last-read bytes must
  // reach to the end of this record, as subspan does not check.
  if (kind == ChangeKind::EditInPlace) {
    EditLastRead(std::span<std::uint8_t>(pair.lastRead).subspan(static_cast<std::size_t>(record) * kLastRead, kLastRead));
  }
  return pair;
}

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::OldWithChange: return "old files with the change";
    case Outcome::NewWithChange: return "new files with the change";
    case Outcome::ChangeLost: return "the change lost";
    case Outcome::Mixed: return "mixed files";
  }
  return "";
}

// The order decides between equal answers. For ReadBoth the change leaves the bytes as they are,
// so untouched old files give OldWithChange and ChangeLost cannot come out. Mixed is whatever
// matches none of the four pairs, such as one file old and the other new.
Outcome Judge(const PairBytes& now, const PairBytes& old, const PairBytes& passed, const BoardChange& change) {
  if (now == change.AppliedTo(old)) return Outcome::OldWithChange;
  if (now == change.AppliedTo(passed)) return Outcome::NewWithChange;
  if (now == old || now == passed) return Outcome::ChangeLost;
  return Outcome::Mixed;
}

}  // namespace orv::test

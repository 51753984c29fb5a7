/*
 * Plays the board's part in changing its user files: a call counted in place, a record appended to
 * either file, or USERS.BBS rewritten and renamed over. Each of these returns the log line that
 * describes what was done, with the name in hexadecimal, while failures throw. Counting a call and
 * renaming first pick a random caller and return nothing when there is none. UsersNow lists the
 * state of both files in the same notation, so that it can be set against the logged lines.
 */
#include "tools/boardsim/BoardWrites.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

#include "tools/boardsim/BoardPair.h"

namespace orv::boardsim {

namespace {

// Lies in the board's own directory, since a rename cannot cross file systems.
constexpr const char* kRenamedFrom = "USERS.SIM";

[[noreturn]] void Failed(const std::string& what, const std::filesystem::path& file) {
  throw std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

// A short write counts as a failure; it is not continued.
void WriteAt(int fd, const void* bytes, std::size_t size, off_t at, const std::filesystem::path& file) {
  if (::pwrite(fd, bytes, size, at) != static_cast<ssize_t>(size)) Failed("cannot write", file);
}

void Append(const std::filesystem::path& file, const void* bytes, std::size_t size) {
  // O_APPEND puts the record at the file's end as it is at the moment of the write. Without
  // O_CREAT, a missing file is an error and is not made anew.
  const int fd = OpenAsBoard(file, O_WRONLY | O_APPEND);
  if (fd < 0) Failed("cannot open", file);
  const bool written = ::write(fd, bytes, size) == static_cast<ssize_t>(size);
  ::close(fd);
  if (!written) Failed("cannot append to", file);
}

// The whole file through its open descriptor.
Bytes ReadOpen(int fd, const std::filesystem::path& file) {
  // On failure this closes the descriptor before throwing; on success it stays open and still
  // belongs to the caller.
  struct stat st{};
  Bytes bytes;
  if (::fstat(fd, &st) == 0) bytes.resize(static_cast<std::size_t>(st.st_size));
  if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    ::close(fd);
    Failed("cannot read", file);
  }
  return bytes;
}

// The record numbers of users a caller may be: not deleted, the name held by no other record.
std::vector<std::size_t> Callers(const std::vector<UserRecord>& users) {
  std::map<std::string, int> names;
  // Deleted records count here as well. With Ann, a deleted Bob, a live Bob and Cal, only records
  // 0 and 3 are returned: the log knows users by name alone, so a line about Bob could mean
  // either.
  for (const UserRecord& u : users) ++names[u.Name()];
  std::vector<std::size_t> callers;
  for (std::size_t i = 0; i < users.size(); ++i) {
    if ((users[i].Attrib() & attrib::kDeleted) == 0 && names[users[i].Name()] == 1) callers.push_back(i);
  }
  return callers;
}

std::string CallLine(const char* what, const UserRecord& user) {
  return std::string(what) + " " + Hex(user.Name()) + " " + std::to_string(user.Times());
}

}  // namespace

// Marks the last four bytes of each whole record with its number, so that records otherwise alike
// get different digests. Record 300 gets 2C 01 5A A5 at offset 300 * 400 + 396 = 120396. The
// number has two bytes, so marks repeat after 65536 records.
void StampLastRead(const std::filesystem::path& board) {
  const std::filesystem::path file = board / kLastReadName;
  const int fd = OpenAsBoard(file, O_RDWR);
  if (fd < 0) Failed("cannot open", file);
  struct stat st{};
  ::fstat(fd, &st);
  for (off_t n = 0; (n + 1) * static_cast<off_t>(kLastReadSize) <= st.st_size; ++n) {
    const std::uint8_t mark[4] = {static_cast<std::uint8_t>(n & 0xFF), static_cast<std::uint8_t>(n >> 8), 0x5A, 0xA5};
    WriteAt(fd, mark, sizeof mark, n * static_cast<off_t>(kLastReadSize) + kLastReadSize - sizeof mark, file);
  }
  ::close(fd);
}

std::string UsersNow(const std::filesystem::path& board) {
  const auto users = ReadWhole(board / kUsersName);
  const auto lastRead = ReadWhole(board / kLastReadName);
  if (!users || !lastRead) throw std::runtime_error("cannot read the board's user files in " + board.string());
  const std::vector<UserRecord> records = UserRecords(*users);
  const std::vector<std::string> digests = LastReadDigests(*lastRead);
  std::string lines;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Record i of one file belongs to record i of the other; "-" stands where LASTREAD.BBS is too
    // short. A live Ann with 12 calls gives "user 416e6e 12", her digest and "0".
    lines += "user " + Hex(records[i].Name()) + " " + std::to_string(records[i].Times()) + " " +
             (i < digests.size() ? digests[i] : "-") + " " +
             ((records[i].Attrib() & attrib::kDeleted) != 0 ? "1" : "0") + "\n";
  }
  return lines;
}

std::optional<std::string> CountCall(const std::filesystem::path& board, std::mt19937& random) {
  const std::filesystem::path file = board / kUsersName;
  const int fd = OpenAsBoard(file, O_RDWR);
  if (fd < 0) Failed("cannot open", file);
  std::vector<UserRecord> users = UserRecords(ReadOpen(fd, file));
  const std::vector<std::size_t> callers = Callers(users);
  if (callers.empty()) {
    ::close(fd);
    return std::nullopt;
  }
  const std::size_t n = callers[std::uniform_int_distribution<std::size_t>(0, callers.size() - 1)(random)];
  UserRecord& user = users[n];
  // The cast wraps the count from 65535 to 0.
  user.SetTimes(static_cast<std::uint16_t>(user.Times() + 1));
  // Writes only this record, through the descriptor that was read, so the other users' bytes are
  // left as they are.
  WriteAt(fd, user.bytes().data(), UserRecord::kSize, static_cast<off_t>(n * UserRecord::kSize), file);
  ::close(fd);
  return CallLine("call", user);
}

std::optional<std::string> AppendLastRead(const std::filesystem::path& board, const std::string& name,
                                          bool readNothing) {
  std::uint8_t record[kLastReadSize] = {};
  if (!readNothing) {
    // The name's digest fills the first 16 bytes, so that different names give different records.
    // With `readNothing` the record stays all zero, and such records share one digest.
    const std::string mark = Digest(reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
    std::copy(mark.begin(), mark.end(), record);
  }
  Append(board / kLastReadName, record, sizeof record);
  return "half " + Hex(name) + " " + Digest(record, sizeof record);
}

std::optional<std::string> AppendUser(const std::filesystem::path& board, const std::string& name) {
  const auto users = ReadWhole(board / kUsersName);
  if (!users || users->size() < UserRecord::kSize) throw std::runtime_error("no user record to model a caller on");
  // Copies the first user so that the remaining fields hold plausible values. That user may be
  // deleted, hence the flag is cleared below.
  UserRecord caller = UserRecords(*users).front();
  caller.SetName(name);
  caller.SetTimes(1);
  caller.SetAttrib(static_cast<std::uint8_t>(caller.Attrib() & ~attrib::kDeleted));
  Append(board / kUsersName, caller.bytes().data(), UserRecord::kSize);
  return CallLine("add", caller);
}

std::optional<std::string> ReplaceByRename(const std::filesystem::path& board, std::mt19937& random) {
  const std::filesystem::path file = board / kUsersName, beside = board / kRenamedFrom;
  // The old file stays open until the rename, as the board's copy reads it:
  // a program that reads, closes and renames much later loses whatever was
  // written in between, and no lease can tell it.
  const int old = OpenAsBoard(file, O_RDONLY);
  if (old < 0) Failed("cannot open", file);
  std::vector<UserRecord> users = UserRecords(ReadOpen(old, file));
  const std::vector<std::size_t> callers = Callers(users);
  if (callers.empty()) {
    ::close(old);
    return std::nullopt;
  }
  UserRecord& user = users[callers[std::uniform_int_distribution<std::size_t>(0, callers.size() - 1)(random)]];
  user.SetTimes(static_cast<std::uint16_t>(user.Times() + 1));
  // O_TRUNC empties a file left from an earlier run. This open is not one of the board's two
  // files, so it stays out of the open counts.
  const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Failed("cannot create", beside);
  for (std::size_t i = 0; i < users.size(); ++i) {
    WriteAt(fd, users[i].bytes().data(), UserRecord::kSize, static_cast<off_t>(i * UserRecord::kSize), beside);
  }
  ::fsync(fd);
  ::close(fd);
  // The new file is complete and flushed by now, so the name leads to either the whole old file or
  // the whole new one.
  const bool renamed = ::rename(beside.c_str(), file.c_str()) == 0;
  ::close(old);
  if (!renamed) Failed("cannot rename over", file);
  return CallLine("rename", user);
}

}  // namespace orv::boardsim

#include "platform/ReplacementFile.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/FaultPoint.h"

namespace orv {

namespace {

// One write per this many bytes: 32 768 user records take about 80 writes.
constexpr std::size_t kBufferBytes = 64 * 1024;
// The disk is set to writing each time this many more bytes were written, so
// that the flush at the end waits only for the last of them.
constexpr off_t kWriteBackBytes = 1 << 20;
// A new target's permission bits: rw-rw-rw- less the process's umask, as
// open(2) would give them.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::filesystem::path DirectoryOf(const std::filesystem::path& target) {
  return target.parent_path().empty() ? "." : target.parent_path();
}

std::error_code NotOpen() { return std::make_error_code(std::errc::bad_file_descriptor); }

// The target's owner and permission bits on fd; those of a new file for a new target.
// Changing the owner is only attempted: most processes may not.
std::error_code TakeTargetsAccess(int fd, const std::filesystem::path& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) {
    if (errno != ENOENT) return LastError();
    return ::fchmod(fd, NewFileMode()) == 0 ? std::error_code{} : LastError();
  }
  // Owner first: a change of owner may clear the set-id bits. A process
  // that may not give the file away keeps at least the group, where it is a
  // member of it.
  if (::fchown(fd, info.st_uid, info.st_gid) != 0) {
    if (errno != EPERM) return LastError();
    if (::fchown(fd, static_cast<uid_t>(-1), info.st_gid) != 0 && errno != EPERM) return LastError();
  }
  return ::fchmod(fd, info.st_mode & 07777) == 0 ? std::error_code{} : LastError();
}

// rw------- whatever the target's bits: the file stays this process's.
std::error_code MakeOwnerOnly(int fd) { return ::fchmod(fd, 0600) == 0 ? std::error_code{} : LastError(); }

bool InGroups(gid_t group, const std::vector<gid_t>& groups) {
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// This process's groups: the effective one and the supplementary ones.
std::vector<gid_t> OwnGroups() {
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  groups.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
  groups.push_back(::getegid());
  return groups;
}

struct Account {
  std::string name;
  std::vector<gid_t> groups;  // empty when the system knows no such account
};

Account AccountOf(uid_t uid) {
  Account account{std::to_string(uid), {}};
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return account;
  account.name = entry.pw_name;
  int count = 64;
  account.groups.resize(static_cast<std::size_t>(count));
  if (::getgrouplist(entry.pw_name, entry.pw_gid, account.groups.data(), &count) < 0) {
    account.groups.resize(static_cast<std::size_t>(count));
    ::getgrouplist(entry.pw_name, entry.pw_gid, account.groups.data(), &count);
  }
  account.groups.resize(static_cast<std::size_t>(count));
  return account;
}

// The permission bits of the class (owner, group, others) the account falls in.
mode_t BitsFor(uid_t uid, const Account& account, uid_t fileOwner, gid_t fileGroup, mode_t mode) {
  if (uid == fileOwner) return (mode >> 6) & 07;
  if (InGroups(fileGroup, account.groups)) return (mode >> 3) & 07;
  return mode & 07;
}

}  // namespace

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : fd_(std::move(other.fd_)),
      path_(std::exchange(other.path_, {})),
      target_(std::move(other.target_)),
      buffer_(std::move(other.buffer_)),
      error_(other.error_),
      access_(other.access_),
      finished_(other.finished_),
      written_(other.written_),
      writingBack_(other.writingBack_) {}

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
  if (this != &other) {
    Abandon();
    fd_ = std::move(other.fd_);
    path_ = std::exchange(other.path_, {});
    target_ = std::move(other.target_);
    buffer_ = std::move(other.buffer_);
    error_ = other.error_;
    access_ = other.access_;
    finished_ = other.finished_;
    written_ = other.written_;
    writingBack_ = other.writingBack_;
  }
  return *this;
}

ReplacementFile::~ReplacementFile() { Abandon(); }

void ReplacementFile::Abandon() {
  fd_.Close();
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
}

std::error_code ReplacementFile::Adopt(const std::filesystem::path& target, std::filesystem::path path,
                                       FileDescriptor fd) {
  if (!fd.IsOpen()) return LastError();
  Abandon();
  fd_ = std::move(fd);
  path_ = std::move(path);
  target_ = target;
  buffer_.clear();
  buffer_.reserve(kBufferBytes);
  error_ = {};
  access_ = ReplacementAccess::Target;
  finished_ = false;
  written_ = writingBack_ = 0;
  return {};
}

std::error_code ReplacementFile::Create(const std::filesystem::path& target, ReplacementAccess access) {
  std::string pattern = (DirectoryOf(target) / ("." + target.filename().string() + ".XXXXXX")).string();
  FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
  const std::error_code ec = Adopt(target, pattern, std::move(fd));
  if (!ec) access_ = access;
  return ec;
}

std::error_code ReplacementFile::Create(const std::filesystem::path& target, const std::string& name) {
  const std::filesystem::path path = DirectoryOf(target) / name;
  // A new file rather than the old one emptied: the old name may be a link
  // to a file that must not be touched.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return LastError();
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  return Adopt(target, path, std::move(fd));
}

std::error_code ReplacementFile::Sticky(std::error_code ec) {
  if (ec && !error_) error_ = ec;
  return ec;
}

std::error_code ReplacementFile::Flush() {
  const std::error_code ec = Written(WriteAll(fd_.get(), buffer_), buffer_.size());
  buffer_.clear();
  return ec;
}

// Starting the write-back is only a hint: what it would have reported, the
// flush in Finish reports.
std::error_code ReplacementFile::Written(std::error_code ec, std::size_t bytes) {
  if (ec) return Sticky(ec);
  written_ += static_cast<off_t>(bytes);
  if (written_ - writingBack_ >= kWriteBackBytes) {
    ::sync_file_range(fd_.get(), writingBack_, written_ - writingBack_, SYNC_FILE_RANGE_WRITE);
    writingBack_ = written_;
  }
  return {};
}

std::error_code ReplacementFile::Append(std::span<const std::uint8_t> bytes) {
  if (error_) return error_;
  if (!fd_.IsOpen()) return NotOpen();
  if (buffer_.size() + bytes.size() > kBufferBytes) {
    if (const std::error_code ec = Flush()) return ec;
  }
  if (bytes.size() >= kBufferBytes) return Written(WriteAll(fd_.get(), bytes), bytes.size());
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  return {};
}

std::error_code ReplacementFile::Finish() {
  if (error_) return error_;
  if (finished_) return {};
  if (!fd_.IsOpen()) return NotOpen();
  if (const std::error_code ec = Flush()) return ec;
  const std::error_code access =
      access_ == ReplacementAccess::OwnerOnly ? MakeOwnerOnly(fd_.get()) : TakeTargetsAccess(fd_.get(), target_);
  if (access) return Sticky(access);
  if (::fsync(fd_.get()) != 0) return Sticky(LastError());
  if (const std::error_code ec = fd_.Close()) return Sticky(ec);
  finished_ = true;
  FaultPoint("replacement-flushed");
  return {};
}

std::error_code ReplacementFile::Commit() {
  if (path_.empty()) return NotOpen();
  if (const std::error_code ec = Finish()) return ec;
  if (const std::error_code ec = RenameOver(path_, target_)) return Sticky(ec);
  path_.clear();
  FaultPoint("replacement-renamed");
  return SyncDirectory(DirectoryOf(target_));
}

std::filesystem::path ReplacementFile::Keep() { return std::exchange(path_, {}); }

std::optional<LosingOwner> OwnerLosingAccess(const std::filesystem::path& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return std::nullopt;
  const uid_t self = ::geteuid();
  if (self == 0 || self == info.st_uid) return std::nullopt;
  // The new file is this process's; its group is the target's for a member
  // of that group, else the one a new file in the directory gets.
  gid_t group = info.st_gid;
  if (!InGroups(group, OwnGroups())) {
    struct stat directory {};
    const bool inherits = ::stat(DirectoryOf(target).c_str(), &directory) == 0 && (directory.st_mode & S_ISGID);
    group = inherits ? directory.st_gid : ::getegid();
  }
  const Account owner = AccountOf(info.st_uid);
  // Reading and writing count; a data file is run by nobody.
  constexpr mode_t kReadWrite = 06;
  const mode_t had = BitsFor(info.st_uid, owner, info.st_uid, info.st_gid, info.st_mode) & kReadWrite;
  const mode_t keeps = BitsFor(info.st_uid, owner, self, group, info.st_mode);
  if ((keeps & had) == had) return std::nullopt;
  return LosingOwner{info.st_uid, owner.name};
}

std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : LastError();
}

std::error_code SyncDirectory(const std::filesystem::path& directory) {
  FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.IsOpen()) return LastError();
  // Some file systems cannot flush a directory (EINVAL); their renames are
  // as safe as they can be.
  if (::fsync(fd.get()) != 0 && errno != EINVAL) return LastError();
  return fd.Close();
}

}  // namespace orv

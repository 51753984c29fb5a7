#pragma once
// A file that replaces its target whole or not at all. The new contents go to
// a temporary file in the target's directory, appended piece by piece through
// a buffer; Commit flushes them to the disk, gives the file the target's
// permission bits (and owner, where the process may), renames it over the
// target and flushes the directory, so the target is at every instant either
// the old file or the new one. A file not committed is removed when its
// object goes.
//
// Writes that must replace several files together use the steps one by one:
// Finish each file, record the intent (a marker), Keep each file so that a
// failure no longer removes it, RenameOver each, SyncDirectory.
//
// The file's pages are set to go to the disk as each megabyte is written, so
// that the flush waits for little more than the last one.
//
// Every failure is returned; the first one sticks, so a file that failed
// once can never be committed.
//
// A file that holds secrets (a user's password) is made owner-only: it gets
// rw------- and stays this process's, whatever the target's bits were.
#include <cstdint>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "platform/FileDescriptor.h"

namespace orv {

// Whose access the new file takes: the target's owner and bits, or only
// this process's owner (rw-------).
enum class ReplacementAccess { Target, OwnerOnly };

class ReplacementFile {
 public:
  ReplacementFile() = default;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&& other) noexcept;
  ~ReplacementFile();

  // A temporary file with a unique hidden name beside target.
  [[nodiscard]] std::error_code Create(const std::filesystem::path& target,
                                       ReplacementAccess access = ReplacementAccess::Target);
  // A temporary file of the given name in the target's directory (USERS.ORV
  // for USERS.BBS); a file of that name is replaced by a new empty one.
  [[nodiscard]] std::error_code Create(const std::filesystem::path& target, const std::string& name);

  [[nodiscard]] std::error_code Append(std::span<const std::uint8_t> bytes);
  // Puts the contents on the disk with the target's permission bits and
  // owner (rw------- for an owner-only file), and closes the file; it is not
  // renamed yet.
  [[nodiscard]] std::error_code Finish();
  // Finish (unless done), rename over the target, flush the directory. An
  // error from the last step means the target is new but its name may not be
  // on the disk yet.
  [[nodiscard]] std::error_code Commit();
  // Gives up removing the file: from now on it is the caller's. Returns its path.
  std::filesystem::path Keep();

  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& target() const { return target_; }

 private:
  std::error_code Adopt(const std::filesystem::path& target, std::filesystem::path path, FileDescriptor fd);
  std::error_code Flush();
  // Counts a write of `bytes` (ec its outcome) and, each time a megabyte
  // more has been written, starts putting it on the disk.
  std::error_code Written(std::error_code ec, std::size_t bytes);
  std::error_code Sticky(std::error_code ec);
  void Abandon();

  FileDescriptor fd_;
  std::filesystem::path path_;  // empty once committed or kept
  std::filesystem::path target_;
  std::vector<std::uint8_t> buffer_;
  std::error_code error_;
  ReplacementAccess access_ = ReplacementAccess::Target;
  bool finished_ = false;
  off_t written_ = 0;      // bytes written to the file
  off_t writingBack_ = 0;  // the write-back was started up to here
};

// The owner of a file that a replacement written by this process would
// leave without the access the owner has now: the new file keeps the owner
// where the process may (a privileged process, or the owner itself), else
// keeps the group where the process may (a member of it), else gets this
// process's. None when the owner keeps its access, or there is no file.
struct LosingOwner {
  uid_t uid;
  std::string name;  // the account's name, or the number when it has none
};
std::optional<LosingOwner> OwnerLosingAccess(const std::filesystem::path& target);

// rename(2): replaces any file named to in one step.
[[nodiscard]] std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);
// Puts the directory's entries (a rename, a new or removed name) on the disk.
[[nodiscard]] std::error_code SyncDirectory(const std::filesystem::path& directory);

}  // namespace orv

#pragma once
// Which file a name or a descriptor stands for, and the size and
// modification time it had: a file replaced by rename has another inode, a
// file written in place another size or time.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace orv {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // the modification time in nanoseconds

  bool SameFile(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
  bool operator==(const FileIdentity&) const = default;
};

// The file a name stands for now (links followed); none when it cannot be stat'ed.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);
std::optional<FileIdentity> IdentityOf(int fd);

}  // namespace orv

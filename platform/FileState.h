#pragma once
// A file's identity with the size and modification time it had: a file
// replaced by rename has another identity, a file written in place another
// size or time.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/FileDescriptor.h"

namespace orv {

struct FileState {
  FileIdentity identity;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // the modification time in nanoseconds
  bool operator==(const FileState&) const = default;
};

std::optional<FileState> StateOf(int fd);
// What the name leads to now, links followed; none when nothing is there.
std::optional<FileState> StateOf(const std::filesystem::path& path);
// The inode's change time in nanoseconds (set by any write, a change of
// mode or owner, and a rename).
std::optional<std::int64_t> ChangeTimeOf(int fd);

}  // namespace orv

/*
 * Takes a file's stat by descriptor or by path and reduces it to values that can be compared
 * later; a failed call gives nullopt and leaves the reason in errno.
 */
#include "platform/FileState.h"

#include <sys/stat.h>

namespace orv {

namespace {

FileState FromStat(const struct stat& info) {
  // Widened before multiplying, so a 32-bit time_t cannot overflow; 2 s and 5 ns give
  // 2'000'000'005.
  return {.identity = {info.st_dev, info.st_ino},
          .size = static_cast<std::uint64_t>(info.st_size),
          .modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

}  // namespace

std::optional<FileState> StateOf(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  return FromStat(info);
}

std::optional<FileState> StateOf(const std::filesystem::path& path) {
  struct stat info {};
  // Fails too on a directory that may not be searched, so none does not prove the file absent.
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FromStat(info);
}

// Kept out of FileState, so a chmod alone leaves two states equal.
std::optional<std::int64_t> ChangeTimeOf(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  return static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
}

}  // namespace orv

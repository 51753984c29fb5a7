/*
 * Builds a file's identity from a single stat, by name or by descriptor; both ways go through
 * FromStat, so their results can be compared.
 */
#include "platform/FileIdentity.h"

#include <sys/stat.h>

namespace orv {

namespace {

FileIdentity FromStat(const struct stat& info) {
  // Seconds are widened to 64 bits before scaling: 2 s and 5 ns become 2000000005.
  return {.device = info.st_dev,
          .inode = info.st_ino,
          .size = static_cast<std::uint64_t>(info.st_size),
          .modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FromStat(info);
}

std::optional<FileIdentity> IdentityOf(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  return FromStat(info);
}

}  // namespace orv

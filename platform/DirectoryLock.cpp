/*
 * Ties a directory's lock to an open descriptor, so that closing the descriptor releases it.
 */
#include "platform/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>

namespace orv {

std::error_code DirectoryLock::TryLock(const std::filesystem::path& directory) {
  // Without this, a repeated call would be refused by the lock this object holds.
  Unlock();
  FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.IsOpen()) return LastError();
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return LastError();
  fd_ = std::move(fd);
  return {};
}

bool DirectoryLockedElsewhere(const std::filesystem::path& directory) {
  DirectoryLock tried;
  return tried.TryLock(directory) == std::errc::operation_would_block;
}

}  // namespace orv

/*
 * Tries the lock through a local DirectoryLock, whose destruction frees it on return.
 */
#include "platform/DirectoryLockProbe.h"

#include "platform/DirectoryLock.h"

namespace orv {

bool DirectoryLockHeldElsewhere(const std::filesystem::path& directory) {
  DirectoryLock lock;
  return lock.TryLock(directory) == std::errc::operation_would_block;
}

}  // namespace orv

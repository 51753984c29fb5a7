#pragma once
// Whether another holder has the directory's lock (DirectoryLock) at this
// moment: the lock is tried and, when had, let go of at once, so that a pass
// starting just after is not refused.
#include <filesystem>

namespace orv {

// True only when the lock is held elsewhere; a directory that cannot be
// opened counts as free (the reads that follow meet the failure).
bool DirectoryLockHeldElsewhere(const std::filesystem::path& directory);

}  // namespace orv

#pragma once
// An exclusive lock (flock) on a directory, taken without waiting: a pass
// that replaces the board's files holds it on the board's directory, so that
// a second Orvane neither runs a pass of its own meanwhile nor, starting up,
// takes the files of a pass under way for what a stopped one left.
#include <filesystem>
#include <system_error>

#include "platform/FileDescriptor.h"

namespace orv {

class DirectoryLock {
 public:
  // EWOULDBLOCK (operation_would_block) when another holder has it.
  [[nodiscard]] std::error_code TryLock(const std::filesystem::path& directory);
  void Unlock() { fd_.Close(); }

 private:
  FileDescriptor fd_;
};

// Another holder has the directory's lock at this moment (a pass under way):
// tried and let go of at once, so that a pass starting just then is not
// refused. A directory that cannot be opened counts as not held.
bool DirectoryLockedElsewhere(const std::filesystem::path& directory);

}  // namespace orv

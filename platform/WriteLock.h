#pragma once
// A write lock on a whole file, held until the object goes. It belongs to
// its own open file description, so closing other descriptors of the file
// does not release it, and it conflicts with the locks of other programs.
#include <chrono>
#include <filesystem>

#include "platform/FileDescriptor.h"

namespace orv {

class WriteLock {
 public:
  enum class Outcome { Held, Busy, Failed };

  // Busy when another program holds a lock for the whole wait; Failed when
  // the file cannot be opened for the lock or the lock fails otherwise. A
  // file system that keeps no locks (ENOLCK) has nothing to wait for: Held.
  Outcome Acquire(const std::filesystem::path& file, std::chrono::milliseconds wait);

 private:
  FileDescriptor fd_;
};

}  // namespace orv

/*
 * Polls for the lock with a call that never blocks, sleeping 20 ms between tries, since only
 * polling lets the wait end at a deadline.
 */
#include "platform/WriteLock.h"

#include <fcntl.h>

#include <cerrno>
#include <thread>

namespace orv {

namespace {
constexpr auto kLockRetry = std::chrono::milliseconds(20);
}

WriteLock::Outcome WriteLock::Acquire(const std::filesystem::path& file, std::chrono::milliseconds wait) {
  fd_ = FileDescriptor(::open(file.c_str(), O_RDWR | O_CLOEXEC));
  if (!fd_.IsOpen()) return Outcome::Failed;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    // Start and length stay zero, which covers the whole file even as it grows.
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd_.get(), F_OFD_SETLK, &lock) == 0) return Outcome::Held;
    if (errno == EINTR) continue;
    if (errno == ENOLCK) return Outcome::Held;
    if (errno != EAGAIN && errno != EACCES) return Outcome::Failed;
    // Checked after a try, so a zero wait still makes one attempt.
    if (std::chrono::steady_clock::now() >= deadline) return Outcome::Busy;
    std::this_thread::sleep_for(kLockRetry);
  }
}

}  // namespace orv

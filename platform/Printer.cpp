#include "platform/Printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>

#include "platform/ChildProcess.h"
#include "platform/Cp437.h"
#include "platform/FileDescriptor.h"

namespace orv {

namespace {

// Holds SIGPIPE back while writing to a child that may have gone, so that a
// spooler ending early fails the write (EPIPE) instead of ending the program.
class BrokenPipeHeld {
 public:
  BrokenPipeHeld() {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous_);
  }
  ~BrokenPipeHeld() {
    if (!wasPending_) {
      // Take away the SIGPIPE the failed write raised, if any.
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      const timespec now{0, 0};
      while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  BrokenPipeHeld(const BrokenPipeHeld&) = delete;
  BrokenPipeHeld& operator=(const BrokenPipeHeld&) = delete;

 private:
  sigset_t previous_;
  bool wasPending_ = false;
};

using Deadline = std::chrono::steady_clock::time_point;

// How often a wait for the spooler asks whether to give up.
constexpr int kAskEveryMs = 20;

// Writes the text to the non-blocking descriptor, waiting for room until the
// deadline or until `giveUp` says so.
bool WriteBefore(int fd, std::string_view text, Deadline deadline, const std::function<bool()>& giveUp) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n > 0) {
      text.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || (giveUp && giveUp())) return false;
    pollfd room{fd, POLLOUT, 0};
    if (poll(&room, 1, static_cast<int>(std::min<std::int64_t>(left.count(), kAskEveryMs))) < 0 && errno != EINTR) {
      return false;
    }
  }
  return true;
}

}  // namespace

Printer::Printer(std::vector<std::string> command, std::chrono::milliseconds patience)
    : configured_(std::move(command)), patience_(patience) {}

std::vector<std::string> Printer::Command() const {
  if (!configured_.empty()) return configured_;
  return {FindProgram("lp") ? "lp" : "lpr"};
}

bool Printer::Ready() const { return FindProgram(Command().front()).has_value(); }

bool Printer::Print(std::string_view text, const std::function<bool()>& giveUp) const {
  const Deadline deadline = std::chrono::steady_clock::now() + patience_;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  FileDescriptor toSpooler(ends[1]);
  if (fcntl(toSpooler.get(), F_SETFL, O_NONBLOCK) != 0) return false;
  StartedChild child;
  {
    const FileDescriptor fromUs(ends[0]);
    const FileDescriptor nowhere(open("/dev/null", O_RDWR | O_CLOEXEC));
    if (!nowhere.IsOpen()) return false;
    ChildLaunch launch;
    launch.argv = Command();
    launch.stdinFd = fromUs.get();
    launch.stdoutFd = nowhere.get();
    launch.stderrFd = nowhere.get();
    child = StartChild(launch);
  }
  if (child.pid < 0) return false;
  bool written;
  {
    const BrokenPipeHeld held;
    const bool sent = WriteBefore(toSpooler.get(), Cp437TextToUtf8(text), deadline, giveUp);
    // Closed before the wait in any case: the spooler reads to the end.
    written = !toSpooler.Close() && sent;
  }
  const std::optional<int> exitCode = WaitForChildUntil(child.pid, deadline, giveUp);
  if (!exitCode) KillChild(child.pid);
  return exitCode == 0 && written;
}

}  // namespace orv

#include "platform/Printer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/ChildProcess.h"
#include "platform/Cp437.h"
#include "platform/WriteAll.h"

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

}  // namespace

Printer::Printer(std::vector<std::string> command) : configured_(std::move(command)) {}

std::vector<std::string> Printer::Command() const {
  if (!configured_.empty()) return configured_;
  return {FindProgram("lp") ? "lp" : "lpr"};
}

bool Printer::Ready() const { return FindProgram(Command().front()).has_value(); }

bool Printer::Print(std::string_view text) const {
  const int nowhere = open("/dev/null", O_RDWR | O_CLOEXEC);
  int input[2];
  if (nowhere < 0 || pipe2(input, O_CLOEXEC) != 0) {
    if (nowhere >= 0) close(nowhere);
    return false;
  }
  ChildLaunch launch;
  launch.argv = Command();
  launch.stdinFd = input[0];
  launch.stdoutFd = nowhere;
  launch.stderrFd = nowhere;
  const StartedChild child = StartChild(launch);
  close(input[0]);
  close(nowhere);
  bool written = false;
  if (child.pid > 0) {
    const BrokenPipeHeld held;
    written = WriteAll(input[1], Cp437TextToUtf8(text));
  }
  close(input[1]);
  return child.pid > 0 && WaitForChild(child.pid) == 0 && written;
}

}  // namespace orv

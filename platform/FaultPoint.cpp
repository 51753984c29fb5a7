#include "platform/FaultPoint.h"

#ifdef ORV_FAULT_INJECTION
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>

namespace orv {

namespace {

bool Names(const char* variable, std::string_view step) {
  const char* value = std::getenv(variable);
  return value != nullptr && step == value;
}

// The variable holds a list of names separated by commas, the name among them.
bool Lists(const char* variable, std::string_view name) {
  const char* value = std::getenv(variable);
  if (value == nullptr) return false;
  const std::string_view names(value);
  for (std::size_t start = 0; start <= names.size();) {
    const std::size_t end = std::min(names.find(',', start), names.size());
    if (names.substr(start, end - start) == name) return true;
    start = end + 1;
  }
  return false;
}

void Pause(std::string_view step) {
  const char* fdText = std::getenv("ORV_PAUSE_FD");
  if (fdText == nullptr) return;
  const int fd = std::atoi(fdText);
  // Signals wait until the wait begins, so that none slips in between.
  sigset_t all, previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  const std::string line = std::string(step) + "\n";
  // A test that has gone raises no SIGPIPE: the process goes on.
  if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size())) {
    pollfd wait{.fd = fd, .events = POLLIN, .revents = 0};
    if (::ppoll(&wait, 1, nullptr, &previous) == 1 && (wait.revents & POLLIN) != 0) {
      char go = 0;
      if (::read(fd, &go, 1) < 0) go = 0;  // the same: go on
    }
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

void FaultPoint(std::string_view step) {
  if (Names("ORV_FAULT_AT", step)) {
    const char* signal = std::getenv("ORV_FAULT_SIGNAL");
    std::raise(signal != nullptr ? std::atoi(signal) : SIGKILL);
  }
  if (Lists("ORV_PAUSE_AT", step)) Pause(step);
}

bool FaultSwitch(std::string_view name) { return Lists("ORV_FAULT_SWITCH", name); }

}  // namespace orv
#endif

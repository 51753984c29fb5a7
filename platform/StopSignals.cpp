#include "platform/StopSignals.h"

#include <pthread.h>

namespace orv {

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};

sigset_t StopSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kStopSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

HeldStopSignals::HeldStopSignals() {
  const sigset_t set = StopSet();
  pthread_sigmask(SIG_BLOCK, &set, &old_);
}

HeldStopSignals::~HeldStopSignals() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

int HeldStopSignals::Waiting() const {
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  for (const int signal : kStopSignals) {
    // One held already before (blocked by whoever made this object) is not ours to report.
    if (sigismember(&pending, signal) == 1 && sigismember(&old_, signal) != 1) return signal;
  }
  return 0;
}

const char* StopSignalName(int signal) {
  if (signal == SIGHUP) return "SIGHUP";
  return signal == SIGINT ? "SIGINT" : "SIGTERM";
}

}  // namespace orv

#pragma once
// The signals that ask the program to stop from outside (SIGTERM, SIGHUP
// when the terminal or the SSH connection goes, and SIGINT: Ctrl-C where the
// program runs without taking the terminal, as orv-maint does) held back while a write runs
// that must end at a boundary of its own: a stop that arrives meanwhile waits
// until the object goes, and then ends the program as it would have (the
// terminal restored). The writer asks whether one waits, to end early.
#include <signal.h>

namespace orv {

class HeldStopSignals {
 public:
  HeldStopSignals();
  HeldStopSignals(const HeldStopSignals&) = delete;
  HeldStopSignals& operator=(const HeldStopSignals&) = delete;
  // A stop that waits takes effect here.
  ~HeldStopSignals();

  // The number of a stop signal that waits; 0 when none does.
  int Waiting() const;

 private:
  sigset_t old_{};
};

// "SIGTERM", "SIGHUP" or "SIGINT".
const char* StopSignalName(int signal);

}  // namespace orv

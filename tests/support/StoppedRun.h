#pragma once
// A whole session in a child process that stops itself at a named step of
// its file writes (FaultPoint), for the crash tests.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/Program.h"
#include "support/ScriptedConsole.h"
#include "support/TestBoard.h"

namespace orv::test {

// The keys in a child process that stops at the step with the signal
// (SIGKILL unless given), then what `more` adds to the script; returns the
// child's wait status.
inline int RunStoppedAt(TestBoard& board, const char* step, const std::vector<Key>& keys, int signal = SIGKILL,
                        const std::function<void(ScriptedConsole&)>& more = {}, const Settings& settings = {}) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("ORV_FAULT_AT", step, 1);
    ::setenv("ORV_FAULT_SIGNAL", std::to_string(signal).c_str(), 1);
    ScriptedConsole console;
    for (const Key& k : keys) console.Press(k);
    if (more) more(console);
    std::ostringstream errors;
    try {
      RunOrvane(console, settings, board.dir(), board.dir(), errors);
    } catch (...) {
      ::_exit(1);  // the script ran dry: the step was never reached
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

// Whether the child stopped by the signal.
inline bool StoppedBy(int status, int signal = SIGKILL) { return WIFSIGNALED(status) && WTERMSIG(status) == signal; }

}  // namespace orv::test

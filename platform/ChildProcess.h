#pragma once
// Running another program as a child process, never through a shell: the
// arguments go to the program as they are.
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orv {

struct ChildLaunch {
  // argv[0] is looked up on PATH when it has no slash.
  std::vector<std::string> argv;
  // Where the child starts; empty: the current directory.
  std::filesystem::path directory;
  // Added to (or replacing in) the environment the child inherits.
  std::vector<std::pair<std::string, std::string>> environment;
  // The child's standard input, output and error.
  int stdinFd = 0;
  int stdoutFd = 1;
  int stderrFd = 2;
};

struct StartedChild {
  pid_t pid = -1;  // -1: the program could not be run at all
  int error = 0;   // then the errno of the failed fork, directory change or exec
};

// Starts the program with every signal at its default action and none
// blocked, and returns once it runs (or has failed to start).
StartedChild StartChild(const ChildLaunch& launch);

// Waits for the child to end: its exit code, or 128 + the signal that ended it.
int WaitForChild(pid_t pid);
// The same, waiting until the deadline at most, or until `giveUp` (asked
// every few milliseconds) says so: none when the child still runs.
std::optional<int> WaitForChildUntil(pid_t pid, std::chrono::steady_clock::time_point deadline,
                                     const std::function<bool()>& giveUp = {});
// Ends the child at once (SIGKILL) and waits for it.
void KillChild(pid_t pid);

// The file a command name runs: a name with a slash as it is, otherwise the
// first executable file of that name in a directory of PATH.
std::optional<std::filesystem::path> FindProgram(const std::string& name);

// While a child has the terminal: SIGINT and SIGQUIT are ignored in this
// process, as system() does; at the end their previous actions come back,
// and so does the terminal's foreground, should the child (a shell with job
// control) have kept it for a process group of its own.
class TerminalLent {
 public:
  explicit TerminalLent(int ttyFd);
  ~TerminalLent();
  TerminalLent(const TerminalLent&) = delete;
  TerminalLent& operator=(const TerminalLent&) = delete;

 private:
  int ttyFd_;
  pid_t foreground_;
  struct sigaction previousInterrupt_ {};
  struct sigaction previousQuit_ {};
};

}  // namespace orv

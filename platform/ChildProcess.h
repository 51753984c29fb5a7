#pragma once
// Running another program as a child process, never through a shell: the
// arguments go to the program as they are.
#include <signal.h>
#include <sys/types.h>

#include <filesystem>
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

// The file a command name runs: a name with a slash as it is, otherwise the
// first executable file of that name in a directory of PATH.
std::optional<std::filesystem::path> FindProgram(const std::string& name);

// Ignores SIGINT and SIGQUIT in this process while a child has the terminal,
// as system() does, and puts back the previous actions afterwards.
class TerminalSignalsIgnored {
 public:
  TerminalSignalsIgnored();
  ~TerminalSignalsIgnored();
  TerminalSignalsIgnored(const TerminalSignalsIgnored&) = delete;
  TerminalSignalsIgnored& operator=(const TerminalSignalsIgnored&) = delete;

 private:
  struct sigaction previousInterrupt_ {};
  struct sigaction previousQuit_ {};
};

}  // namespace orv

#include "tools/boardsim/HeldPass.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace orv::boardsim {

namespace {

constexpr long kOpenAt = 257;  // openat on x86-64, the call a waiting open sits in

pid_t Spawn(const std::vector<std::string>& command, const std::string& step, int socket) {
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (child > 0) return child;
  ::setenv("ORV_PAUSE_AT", step.c_str(), 1);
  ::setenv("ORV_PAUSE_FD", std::to_string(socket).c_str(), 1);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  std::perror(argv[0]);
  ::_exit(127);
}

// Whether the process sits in an open that has not returned (a lease's break awaited).
bool WaitsInOpen(pid_t process) {
  std::ifstream syscall("/proc/" + std::to_string(process) + "/syscall");
  long number = -1;
  return syscall >> number && number == kOpenAt;
}

// The step's line from the pass; false when it ended before reaching the step.
bool StepReached(int socket) {
  char ch = 0;
  for (;;) {
    const ssize_t got = ::read(socket, &ch, 1);
    if (got == 1 && ch == '\n') return true;
    if (got == 0 || (got < 0 && errno != EINTR)) return false;
  }
}

}  // namespace

HeldOutcome HoldPass(const std::vector<std::string>& command, const std::string& step, int stop,
                     const std::function<void()>& change) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    throw std::runtime_error(std::string("socketpair: ") + std::strerror(errno));
  }
  // The pass's end survives its exec; ours does not.
  const int passEnd = ::dup(ends[1]);
  ::close(ends[1]);
  HeldOutcome outcome;
  const pid_t pass = Spawn(command, step, passEnd);
  ::close(passEnd);
  outcome.reached = StepReached(ends[0]);
  if (outcome.reached) {
    const pid_t board = ::fork();
    if (board == 0) {
      try {
        change();
        ::_exit(0);
      } catch (const std::exception& e) {
        std::cerr << "orv-boardsim: " << e.what() << '\n';
        ::_exit(2);
      }
    }
    // Until the change is made or waits on the pass's lease.
    for (;;) {
      if (::waitpid(board, &outcome.changeStatus, WNOHANG) == board) break;
      if (WaitsInOpen(board)) {
        outcome.waited = true;
        break;
      }
      ::usleep(200);
    }
    if (stop != 0) ::kill(pass, stop);
    // Let go on, also after a signal the pass holds until its next step. A
    // pass that went on by itself (its lease broken) or has ended needs no word.
    const char go = 1;
    if (::send(ends[0], &go, 1, MSG_NOSIGNAL) != 1) {}
    if (outcome.waited) ::waitpid(board, &outcome.changeStatus, 0);
  }
  ::close(ends[0]);
  ::waitpid(pass, &outcome.passStatus, 0);
  return outcome;
}

}  // namespace orv::boardsim

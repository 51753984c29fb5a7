/*
 * Forks a child that runs a program while the parent keeps one end of a socket pair. The parent
 * reads a line from it as the pause report, answers with one byte to let the child go on, and
 * collects its wait status once.
 */
#include "support/PausedRun.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "shell/Program.h"

namespace orv::test {

PausedRun::PausedRun(const std::filesystem::path& board, const Script& script, const std::string& pauseAt,
                     const Environment& environment) {
  Start(
      [&] {
        ScriptedConsole console;
        script(console);
        std::ostringstream errors;
        return RunOrvane(console, Settings{}, board, board, errors);
      },
      pauseAt, environment);
}

PausedRun::PausedRun(const Program& program, const std::string& pauseAt,
                     const Environment& environment) {
  Start(program, pauseAt, environment);
}

void PausedRun::Start(const Program& program, const std::string& pauseAt,
                      const Environment& environment) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  child_ = ::fork();
  if (child_ == 0) {
    ::close(ends[0]);
    // The child's end stays open across nothing but this process.
    if (!pauseAt.empty()) {
      ::setenv("ORV_PAUSE_AT", pauseAt.c_str(), 1);
      ::setenv("ORV_PAUSE_FD", std::to_string(ends[1]).c_str(), 1);
    }
    // Set after the pause variables, so an entry of the same name replaces theirs.
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    ::_exit(program());
  }
  ::close(ends[1]);
  socket_ = ends[0];
}

PausedRun::~PausedRun() {
  // Closed before the wait, so that a child blocked reading its end gets end of file instead of
  // hanging the test.
  if (socket_ >= 0) ::close(socket_);
  Wait();
}

// Reads byte by byte to take nothing beyond the newline; end of file also ends the loop.
std::string PausedRun::WaitForPause() {
  std::string line;
  char ch = 0;
  while (socket_ >= 0 && ::read(socket_, &ch, 1) == 1 && ch != '\n') line += ch;
  return line;
}

void PausedRun::Resume() {
  const char go = 'g';
  if (socket_ >= 0) static_cast<void>(::send(socket_, &go, 1, MSG_NOSIGNAL));
}

void PausedRun::Signal(int signal) const {
  if (child_ > 0) ::kill(child_, signal);
}

int PausedRun::Wait() {
  if (child_ > 0) {
    ::waitpid(child_, &status_, 0);
    // Lets Wait run again with the stored status, and keeps Signal off a reused pid.
    child_ = -1;
  }
  return status_;
}

}  // namespace orv::test

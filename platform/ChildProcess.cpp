/*
 * Starts programs, waits for them and guards the terminal while they use it. StartChild prepares
 * arguments and environment, forks, and learns through a pipe whether the exec worked, so the
 * caller gets either a running process or an errno. A started child must be reaped through one of
 * the wait functions or KillChild. TerminalLent is meant to span such a run: it ignores the
 * keyboard signals here and restores them, and the foreground group, at its end.
 */
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string_view>
#include <thread>

extern char** environ;

namespace orv {

namespace {

// A wait status as a shell tells it: the exit code, or 128 + the signal.
int ExitCodeOf(int status) { return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status); }

// The inherited environment with the launch's variables put in.
std::vector<std::string> ChildEnvironment(const ChildLaunch& launch) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  for (const auto& [name, value] : launch.environment) {
    // The equals sign belongs to the match, so setting PATH leaves a variable such as PATHEXT
    // alone. Old entries go first, so a name appears once and the last value given wins.
    const std::string prefix = name + "=";
    std::erase_if(entries, [&](const std::string& e) { return e.starts_with(prefix); });
    entries.push_back(prefix + value);
  }
  return entries;
}

// The pointers lead into the given strings, which must outlive them unchanged. The closing null is
// what exec needs to find the end.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Ignored signals and the signal mask survive an exec, so without this a child started under
// TerminalLent would ignore Ctrl-C. The calls for SIGKILL and SIGSTOP fail, which does no harm.
void ResetSignals() {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &fallback, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Puts the launch's descriptors at 0, 1 and 2, whichever numbers they have.
void SetUpStandardFiles(const ChildLaunch& launch) {
  const int sources[] = {launch.stdinFd, launch.stdoutFd, launch.stderrFd};
  int copies[3];
  // All three are first copied to 3 or above: with stdin from 1 and stdout from 0, a direct dup2
  // would overwrite a source still needed. The copies close at the exec, while 0, 1 and 2 stay
  // open.
  for (int i = 0; i < 3; ++i) copies[i] = fcntl(sources[i], F_DUPFD_CLOEXEC, 3);
  for (int i = 0; i < 3; ++i) dup2(copies[i], i);
}

// In the forked child: set up and exec, or report errno through the pipe.
[[noreturn]] void RunInChild(const ChildLaunch& launch, char* const* argv, char* const* envp, int reportFd) {
  ResetSignals();
  SetUpStandardFiles(launch);
  // A failed chdir skips the exec and is reported in the same way, as exec returns only on
  // failure.
  if (launch.directory.empty() || chdir(launch.directory.c_str()) == 0) execvpe(argv[0], argv, envp);
  const int error = errno;
  ssize_t ignored = write(reportFd, &error, sizeof error);
  (void)ignored;
  // Unlike exit, this does not flush output buffers inherited from the parent, which would be
  // written twice.
  _exit(127);
}

bool IsExecutableFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The file type matters, as a directory can pass the X_OK test too.
  return std::filesystem::is_regular_file(file, ec) && access(file.c_str(), X_OK) == 0;
}

}  // namespace

StartedChild StartChild(const ChildLaunch& launch) {
  if (launch.argv.empty()) return {-1, ENOENT};
  // Everything that allocates memory is done before the fork; another thread could hold the
  // allocator's lock at that moment, and the child would wait for it forever.
  std::vector<std::string> args = launch.argv;
  std::vector<std::string> env = ChildEnvironment(launch);
  const std::vector<char*> argv = Pointers(args);
  const std::vector<char*> envp = Pointers(env);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return {-1, errno};
  const pid_t pid = fork();
  if (pid == 0) RunInChild(launch, argv.data(), envp.data(), report[1]);
  // Saved at once, as close may change errno.
  const int forkError = errno;
  // While the parent held this end open, the read below would never see the end of the pipe.
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    return {-1, forkError};
  }
  // The pipe closes unread at a successful exec; otherwise it brings errno.
  int error = 0;
  ssize_t n;
  do n = read(report[0], &error, sizeof error);
  while (n < 0 && errno == EINTR);
  close(report[0]);
  if (n == static_cast<ssize_t>(sizeof error)) {
    // The failed child has still to be reaped, or it would remain as a zombie.
    WaitForChild(pid);
    return {-1, error};
  }
  return {pid, 0};
}

int WaitForChild(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  return ExitCodeOf(status);
}

std::optional<int> WaitForChildUntil(pid_t pid, std::chrono::steady_clock::time_point deadline,
                                     const std::function<bool()>& giveUp) {
  // The child is looked at every few milliseconds: a wait for a process has
  // no timeout of its own.
  constexpr auto kLookEvery = std::chrono::milliseconds(10);
  for (;;) {
    int status = 0;
    // Gives 0 while the child is still running. This look comes before the deadline test, so even
    // a deadline already past allows one.
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended < 0 && errno == EINTR) continue;
    if (ended < 0) return 127;
    if (ended == pid) return ExitCodeOf(status);
    const auto now = std::chrono::steady_clock::now();
    // The child is then still running and not reaped; the caller has to wait again or call
    // KillChild.
    if (now >= deadline || (giveUp && giveUp())) return std::nullopt;
    // Never sleeps past the deadline: with 3 ms left it sleeps 3, not 10.
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kLookEvery, deadline - now));
  }
}

// Only for a child not yet reaped, as its number may otherwise belong to another process. SIGKILL
// cannot be caught, so the wait needs no deadline.
void KillChild(pid_t pid) {
  kill(pid, SIGKILL);
  WaitForChild(pid);
}

std::optional<std::filesystem::path> FindProgram(const std::string& name) {
  if (name.empty()) return std::nullopt;
  // A name with a slash is taken as a path and not searched for, as in a shell.
  if (name.find('/') != std::string::npos) {
    if (IsExecutableFile(name)) return std::filesystem::path(name);
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/bin:/usr/bin";
  for (;;) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    // An empty entry, as in "/bin::/usr/bin", stands for the current directory.
    const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    dirs.remove_prefix(colon + 1);
  }
}

// Without a terminal the group is -1, and the destructor then leaves the foreground alone.
TerminalLent::TerminalLent(int ttyFd) : ttyFd_(ttyFd), foreground_(tcgetpgrp(ttyFd)) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &previousInterrupt_);
  sigaction(SIGQUIT, &ignore, &previousQuit_);
}

TerminalLent::~TerminalLent() {
  if (foreground_ > 0 && tcgetpgrp(ttyFd_) != foreground_) {
    // Taking the foreground back from the background needs SIGTTOU held.
    sigset_t ttou, previous;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &previous);
    tcsetpgrp(ttyFd_, foreground_);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
  }
  // The old handling returns last, so Ctrl-C stays ignored until the foreground has been taken
  // back.
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  sigaction(SIGQUIT, &previousQuit_, nullptr);
}

}  // namespace orv

/*
 * Runs the real program on a pseudo-terminal and measures how long a change to USERS.BBS takes to
 * show up in its output, first with the file written in place, then with a changed copy renamed
 * over it. The parent holds the master side: each run writes a name that differs from the last one
 * and reads until that name arrives. Afterwards the program is left idle while its context
 * switches are counted from /proc, and then it is ended and reaped.
 */
#include "tools/bench/LiveViewBench.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "data/UserRecord.h"

namespace orv::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kInPlaceRuns = 21;
constexpr int kRenameRuns = 7;
constexpr int kIdleSeconds = 10;
constexpr int kNameLength = 20;

// The program on the terminal side of a pseudo-terminal of 80x25.
struct Terminal {
  int master = -1;
  pid_t pid = -1;
};

Terminal StartOnTerminal(const std::filesystem::path& program, const std::filesystem::path& board) {
  Terminal t;
  // O_NOCTTY keeps the terminal from becoming the bench's own, and O_CLOEXEC keeps the master side
  // out of the program started below.
  t.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  // The empty Terminal has pid -1, which the caller takes as a failed start, as it does a failed
  // fork.
  if (t.master < 0 || grantpt(t.master) != 0 || unlockpt(t.master) != 0) return {};
  // Rows come before columns. The size is set before the fork, so the program finds it at
  // start-up.
  const winsize size{25, 80, 0, 0};
  ioctl(t.master, TIOCSWINSZ, &size);
  const std::string slave = ptsname(t.master);
  t.pid = fork();
  if (t.pid == 0) {
    // Only a session leader without a controlling terminal can gain one by opening it, so this
    // must precede the open.
    setsid();
    const int fd = open(slave.c_str(), O_RDWR);  // becomes the controlling terminal
    if (fd < 0 || chdir(board.c_str()) != 0) _exit(127);
    dup2(fd, 0);
    dup2(fd, 1);
    dup2(fd, 2);
    setenv("TERM", "xterm-256color", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit leaves the stdio buffers copied from the parent
    // unflushed.
    _exit(127);
  }
  return t;
}

// Reads what the program writes until it holds `text`; false after 5 s.
bool WaitForOutput(const Terminal& t, const std::string& text) {
  // Output is gathered over all reads, since the text may be split between two of them.
  std::string seen;
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < deadline) {
    pollfd p{t.master, POLLIN, 0};
    // The short timeout brings the loop back to check the deadline when the program is silent.
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[8192];
    const ssize_t n = read(t.master, buffer, sizeof buffer);
    // On Linux the read fails once the program has ended and its side is closed.
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
    if (seen.find(text) != std::string::npos) return true;
  }
  return false;
}

// A name of one repeated letter, so that each differs from the last in
// every cell and the terminal is sent the whole of it.
std::string NameOfRun(int run) { return std::string(kNameLength, static_cast<char>('A' + run % 26)); }

// A length byte and then the letters, 21 bytes for a name of 20.
std::vector<char> NameField(const std::string& name) {
  std::vector<char> field{static_cast<char>(name.size())};
  field.insert(field.end(), name.begin(), name.end());
  return field;
}

void WriteNameInPlace(const std::filesystem::path& file, const std::string& name) {
  const std::vector<char> field = NameField(name);
  const int fd = open(file.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  // Offset 0 is the name of the first record. A failed write needs no handling here: the name
  // never shows and the run is left out of the figures.
  [[maybe_unused]] const ssize_t written = pwrite(fd, field.data(), field.size(), 0);
  close(fd);
}

long ContextSwitches(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  long total = 0;
  for (std::string line; std::getline(status, line);) {
    // Matches both the voluntary and the nonvoluntary line, so the total is their sum.
    if (line.find("ctxt_switches:") != std::string::npos) total += std::atol(line.c_str() + line.find(':') + 1);
  }
  return total;
}

void PrintDelays(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return;
  std::printf("live view, %s: write to frame %.2f ms median, %.2f ms at most (%zu runs)\n", what, ms[ms.size() / 2],
              ms.back(), ms.size());
}

}  // namespace

void LiveViewFigures(const std::filesystem::path& board, const std::filesystem::path& program) {
  const std::filesystem::path users = board / "USERS.BBS";
  const Terminal t = StartOnTerminal(program, board);
  // The wait for the first screen also keeps start-up time out of the first run.
  if (t.pid <= 0 || !WaitForOutput(t, "User #")) {
    std::printf("live view: the program did not start on a pseudo-terminal\n");
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::vector<double> inPlace, renamed;
  for (int run = 0; run < kInPlaceRuns; ++run) {
    const std::string name = NameOfRun(run);
    const auto start = Clock::now();
    WriteNameInPlace(users, name);
    if (WaitForOutput(t, name)) inPlace.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  const std::filesystem::path fresh = board / "USERS.NEW";
  // The run number carries on from the first loop, so the first name here (V) differs from the
  // last one there (U).
  for (int run = kInPlaceRuns; run < kInPlaceRuns + kRenameRuns; ++run) {
    const std::string name = NameOfRun(run);
    // Copying and changing the copy happen before the clock starts, so only the rename and the
    // program's response are timed.
    std::filesystem::copy_file(users, fresh, std::filesystem::copy_options::overwrite_existing);
    WriteNameInPlace(fresh, name);
    const auto start = Clock::now();
    std::filesystem::rename(fresh, users);
    if (WaitForOutput(t, name)) renamed.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  PrintDelays("written in place", inPlace);
  PrintDelays("replaced by rename", renamed);

  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long before = ContextSwitches(t.pid);
  std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
  std::printf("live view: %ld wake-ups in %d idle seconds (context switches)\n", ContextSwitches(t.pid) - before,
              kIdleSeconds);
  kill(t.pid, SIGTERM);
  int status = 0;
  waitpid(t.pid, &status, 0);
  close(t.master);
}

}  // namespace orv::bench

/*
 * Runs a scripted session in a forked child and brings its result back through a pipe as text. The
 * child takes on its conditions, runs the session and writes the encoded Seen; the parent reads to
 * the end, reaps the child and decodes. A child that ends in any other way than exit code 0
 * becomes a Seen whose misses say how.
 */
#include "hardening/ChildSession.h"

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <stdexcept>

#include "data/Settings.h"
#include "platform/FileDescriptor.h"
#include "shell/Program.h"

namespace orv::test::damaged {

namespace {

constexpr uid_t kNobody = 65534;
// A session that hangs is ended, and its row fails, long before the test
// runner's own time-out.
constexpr unsigned kHangGuardSeconds = 120;

// Every step runs before the settings are read and the session starts, so what a step does to the
// board directly is already in place by then.
Seen RunSession(const std::vector<Step>& steps, TestBoard& board) {
  Script script{board, {}, {}};
  for (const auto& step : steps) step(script);
  std::vector<IgnoredSetting> ignored;
  const Settings settings = ReadSettings(board.dir(), ignored);
  std::ostringstream errors;
  errors << IgnoredSettingsMessage(ignored);
  Seen seen;
  seen.ran = true;
  try {
    seen.exitCode = RunOrvane(script.console, settings, board.dir(), board.dir(), errors);
  } catch (const std::exception& e) {
    script.misses.push_back(std::string("the session ended by an exception: ") + e.what());
  }
  seen.errors = errors.str();
  seen.left = script.console.left();
  seen.scriptDone = script.console.scriptDone();
  for (const auto& miss : script.misses) seen.misses += miss + "\n";
  return seen;
}

bool TakeConditions(const Conditions& c) {
  if (c.fileSizeLimit) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered; one above the hard limit is refused to an ordinary process.
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // child.
    limit.rlim_cur = *c.fileSizeLimit;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  }
  if (c.ordinaryUser && ::geteuid() == 0) {
    // The user goes last: after setuid the process may no longer change its groups.
    return ::setgroups(c.groups.size(), c.groups.data()) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
  }
  return true;
}

// The report from the child: each field as its length, ":" and its text.
void Put(std::string& out, const std::string& text) { out += std::to_string(text.size()) + ":" + text; }

// For "1:02:-1" with at = 3, the colon is at 4 and the size is 2, so it returns "-1" and moves at
// to 7. Going by length lets a text hold colons and newlines.
std::string Take(const std::string& in, std::size_t& at) {
  const std::size_t colon = in.find(':', at);
  const std::size_t size = std::stoul(in.substr(at, colon - at));
  at = colon + 1 + size;
  return in.substr(colon + 1, size);
}

std::string Encode(const Seen& s) {
  std::string out;
  // Decode takes the fields in this same order.
  for (const std::string& field : {std::to_string(s.ran), std::to_string(s.exitCode), s.errors,
                                   std::to_string(s.left), std::to_string(s.scriptDone), s.misses}) {
    Put(out, field);
  }
  return out;
}

Seen Decode(const std::string& in) {
  std::size_t at = 0;
  Seen s;
  s.ran = Take(in, at) == "1";
  s.exitCode = std::stoi(Take(in, at));
  s.errors = Take(in, at);
  s.left = Take(in, at) == "1";
  s.scriptDone = Take(in, at) == "1";
  s.misses = Take(in, at);
  return s;
}

std::string ReadToEnd(int fd) {
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) != 0;) {
    if (n > 0) text.append(chunk, static_cast<std::size_t>(n));
    else if (errno != EINTR) break;
  }
  return text;
}

}  // namespace

Seen RunInChild(const std::vector<Step>& steps, const Conditions& conditions, TestBoard& board) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for the child's report");
  FileDescriptor readEnd(pipeEnds[0]), writeEnd(pipeEnds[1]);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("no child process");
  if (child == 0) {
    readEnd.Close();
    ::alarm(kHangGuardSeconds);
    const std::string report = Encode(TakeConditions(conditions) ? RunSession(steps, board) : Seen{});
    const std::error_code failed =
        WriteAll(writeEnd.get(), {reinterpret_cast<const std::uint8_t*>(report.data()), report.size()});
    ::_exit(failed ? 1 : 0);  // no destructors: the board belongs to the parent
  }
  // While the parent holds a write end, its read would never come to an end.
  writeEnd.Close();
  // Read before waiting: a report larger than the pipe holds would block the child, and both would
  // wait forever.
  const std::string report = ReadToEnd(readEnd.get());
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Decode(report);
  // Marked as run, so a crash is not taken for conditions that cannot be had.
  Seen ended;
  ended.ran = true;
  ended.misses = WIFSIGNALED(status) ? "the session was killed by signal " + std::to_string(WTERMSIG(status))
                                     : "the session's process ended with " + std::to_string(WEXITSTATUS(status));
  return ended;
}

void HandOverToOrdinaryUser(const TestBoard& board) {
  if (::geteuid() != 0) return;
  if (::chown(board.dir().c_str(), kNobody, kNobody) != 0) return;
  for (const auto& entry : std::filesystem::directory_iterator(board.dir())) {
    // Changes a link itself, so a dangling one does not fail.
    if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) return;
  }
}

}  // namespace orv::test::damaged

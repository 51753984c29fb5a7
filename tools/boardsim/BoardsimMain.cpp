// orv-boardsim: plays a running board beside Orvane's passes, for the
// hostile-board trials. It writes to USERS.BBS and LASTREAD.BBS as a board
// does and logs every change it made, so that `verify` can tell afterwards
// whether each survived and whether each user kept their last-read record.
//
//   orv-boardsim start DIR LOG            marks the last-read records, logs the users
//   orv-boardsim change DIR LOG KIND...   makes each change once, in order
//   orv-boardsim run DIR LOG [--every-ms N] [--seed S] [--gap-us N] [--kinds K,K...]
//                                         changes until SIGTERM, one every N ms (of
//                                         the kinds listed: call, append, append-blank,
//                                         rename; all of them by default)
//   orv-boardsim verify DIR LOG           "kept", or what was lost and mixed
//   orv-boardsim held DIR LOG STEP STOP KIND -- COMMAND...
//                                         runs COMMAND (a pass) held at STEP, makes the
//                                         change there, then stops the pass with STOP (KILL,
//                                         TERM, HUP, INT) or lets it go on (GO); prints
//                                         "pass exit N" or "pass signal N", and "waited"
//                                         when the change's open waited on the pass
//
// KIND: call (a call counted in place), append (a new caller: LASTREAD.BBS,
// then USERS.BBS), append-blank (the same, a caller who has read nothing),
// half / half-blank (the LASTREAD.BBS record only), finish (the USERS.BBS
// record of the last half), rename (USERS.BBS replaced by rename).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tools/boardsim/BoardPair.h"
#include "tools/boardsim/BoardWrites.h"
#include "tools/boardsim/HeldPass.h"
#include "tools/boardsim/Verdict.h"

namespace {

namespace bs = orv::boardsim;
using Path = std::filesystem::path;

constexpr const char* kUsage =
    "usage: orv-boardsim start DIR LOG\n"
    "       orv-boardsim change DIR LOG KIND...   (call, append, append-blank, half, half-blank, finish, rename)\n"
    "       orv-boardsim run DIR LOG [--every-ms N] [--seed S] [--gap-us N] [--kinds K,K...]\n"
    "       orv-boardsim verify DIR LOG\n"
    "       orv-boardsim held DIR LOG STEP (KILL|TERM|HUP|INT|GO) KIND -- COMMAND...\n";

struct Usage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void Log(const Path& log, const std::string& line) {
  std::ofstream out(log, std::ios::app);
  out << line << '\n';
  if (!out.flush()) throw std::runtime_error("cannot write " + log.string());
}

// The name of the caller whose last-read record the log holds without their user record.
std::string PendingCaller(const Path& log) {
  std::ifstream in(log);
  std::string pending;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string what, name;
    fields >> what >> name;
    if (what == "half") pending = name;
    if (what == "add" && name == pending) pending.clear();
  }
  if (pending.empty()) throw std::runtime_error("no new caller is half added");
  return bs::Unhex(pending);
}

class Board {
 public:
  Board(Path dir, Path log, std::uint32_t seed, long gapMicros)
      : dir_(std::move(dir)), log_(std::move(log)), random_(seed), gapMicros_(gapMicros) {}

  void Make(const std::string& kind) {
    if (kind == "call") {
      Note(bs::CountCall(dir_, random_));
    } else if (kind == "rename") {
      Note(bs::ReplaceByRename(dir_, random_));
    } else if (kind == "append" || kind == "append-blank") {
      const std::string name = NewCaller();
      Note(bs::AppendLastRead(dir_, name, kind == "append-blank"));
      if (gapMicros_ > 0) ::usleep(static_cast<useconds_t>(gapMicros_));
      Note(bs::AppendUser(dir_, name));
    } else if (kind == "half" || kind == "half-blank") {
      Note(bs::AppendLastRead(dir_, NewCaller(), kind == "half-blank"));
    } else if (kind == "finish") {
      Note(bs::AppendUser(dir_, PendingCaller(log_)));
    } else {
      throw Usage("unknown change '" + kind + "'");
    }
  }

  // One of the kinds, chosen at random.
  void MakeAny(const std::vector<std::string>& kinds) {
    Make(kinds[std::uniform_int_distribution<std::size_t>(0, kinds.size() - 1)(random_)]);
  }

 private:
  void Note(const std::optional<std::string>& line) {
    if (line) Log(log_, *line);
  }
  std::string NewCaller() {
    return "Caller " + std::to_string(::getpid() % 100000) + "-" + std::to_string(++callers_);
  }

  Path dir_, log_;
  std::mt19937 random_;
  long gapMicros_;
  int callers_ = 0;
};

long NumberOption(const std::vector<std::string>& args, std::size_t& i) {
  if (i + 1 >= args.size()) throw Usage(args[i] + " needs a number");
  try {
    return std::stol(args[++i]);
  } catch (const std::exception&) {
    throw Usage(args[i - 1] + " needs a number, not '" + args[i] + "'");
  }
}

// Changes until SIGTERM or SIGINT comes, which ends the run between two
// changes; then logs its opens and what each open that waited waited.
int RunBoard(const Path& dir, const Path& log, const std::vector<std::string>& args) {
  long everyMs = 2, seed = static_cast<long>(::getpid()), gapMicros = 200;
  // The board's everyday changes: calls more often than new callers.
  std::vector<std::string> kinds{"call", "call", "append", "append-blank", "rename"};
  for (std::size_t i = 3; i < args.size(); ++i) {
    if (args[i] == "--kinds" && i + 1 < args.size()) {
      kinds.clear();
      std::istringstream list(args[++i]);
      for (std::string kind; std::getline(list, kind, ',');) kinds.push_back(kind);
      if (kinds.empty()) throw Usage("--kinds needs a list of changes");
    } else if (args[i] == "--every-ms") {
      everyMs = NumberOption(args, i);
    } else if (args[i] == "--seed") {
      seed = NumberOption(args, i);
    } else if (args[i] == "--gap-us") {
      gapMicros = NumberOption(args, i);
    } else {
      throw Usage("unexpected argument '" + args[i] + "'");
    }
  }
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  Board board(dir, log, static_cast<std::uint32_t>(seed), gapMicros);
  const timespec every{.tv_sec = everyMs / 1000, .tv_nsec = (everyMs % 1000) * 1000000};
  for (;;) {
    board.MakeAny(kinds);
    if (sigtimedwait(&stop, nullptr, &every) >= 0) break;
    if (errno != EAGAIN && errno != EINTR) throw std::runtime_error(std::string("sigtimedwait: ") + std::strerror(errno));
  }
  // What the board's opens waited, for the trials' figures.
  const bs::OpenWaits& waits = bs::BoardOpenWaits();
  std::ostringstream lines;
  lines << "opens " << waits.opens;
  for (const double ms : waits.waitedMs) lines << "\nwaited " << ms;
  Log(log, lines.str());
  return 0;
}

int Verify(const Path& dir, const Path& log) {
  const bs::Verdict v = bs::Judge(dir, log);
  for (const std::string& line : v.details) std::cerr << "orv-boardsim: " << line << '\n';
  if (v.lost == 0 && v.mixed == 0) {
    std::cout << "kept " << v.changes << " changes\n";
    return 0;
  }
  std::cout << "lost " << v.lost << " mixed " << v.mixed << " of " << v.changes << " changes\n";
  return 1;
}

int StopSignal(const std::string& name) {
  static constexpr struct {
    const char* name;
    int signal;
  } kStops[] = {{"KILL", SIGKILL}, {"TERM", SIGTERM}, {"HUP", SIGHUP}, {"INT", SIGINT}, {"GO", 0}};
  for (const auto& stop : kStops) {
    if (name == stop.name) return stop.signal;
  }
  throw Usage("unknown stop '" + name + "' (KILL, TERM, HUP, INT or GO)");
}

int Held(const Path& dir, const Path& log, const std::vector<std::string>& args) {
  if (args.size() < 8 || args[6] != "--") throw Usage("held needs STEP, STOP, KIND, -- and the pass's command");
  const int stop = StopSignal(args[4]);
  const std::string kind = args[5];
  Board board(dir, log, static_cast<std::uint32_t>(::getpid()), 0);
  const bs::HeldOutcome held = bs::HoldPass(std::vector<std::string>(args.begin() + 7, args.end()), args[3], stop,
                                            [&] { board.Make(kind); });
  if (!held.reached) std::cout << "not reached\n";
  if (held.waited) std::cout << "waited\n";
  if (WIFSIGNALED(held.passStatus)) {
    std::cout << "pass signal " << WTERMSIG(held.passStatus) << '\n';
  } else {
    std::cout << "pass exit " << WEXITSTATUS(held.passStatus) << '\n';
  }
  if (held.reached && !(WIFEXITED(held.changeStatus) && WEXITSTATUS(held.changeStatus) == 0)) {
    throw std::runtime_error("the board's change failed");
  }
  return 0;
}

int Main(const std::vector<std::string>& args) {
  if (args.size() < 3) throw Usage("a command, DIR and LOG are needed");
  const std::string& command = args[0];
  const Path dir = args[1], log = args[2];
  if (command == "start") {
    if (args.size() != 3) throw Usage("start takes DIR and LOG only");
    bs::StampLastRead(dir);
    std::ofstream(log, std::ios::trunc) << bs::UsersNow(dir);
    return 0;
  }
  if (command == "change") {
    Board board(dir, log, static_cast<std::uint32_t>(::getpid()), 0);
    for (std::size_t i = 3; i < args.size(); ++i) board.Make(args[i]);
    return 0;
  }
  if (command == "run") return RunBoard(dir, log, args);
  if (command == "verify") return Verify(dir, log);
  if (command == "held") return Held(dir, log, args);
  throw Usage("unknown command '" + command + "'");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const Usage& e) {
    std::cerr << "orv-boardsim: " << e.what() << '\n' << kUsage;
    return 64;
  } catch (const std::exception& e) {
    std::cerr << "orv-boardsim: " << e.what() << '\n';
    return 2;
  }
}

/*
 * Times pack, sort and the other whole-file commands by running the real program inside this
 * process on scripted keys, each run paired with a plain copy of the same two files. A private
 * copy of the files, taken first, is put back ahead of each timed step, since the commands rewrite
 * the board and a second run would otherwise meet changed data. Restoring stays outside the clock.
 * The memory figure comes last, from a separate process, because a peak reached here would cover
 * all the earlier runs.
 */
#include "tools/bench/MaintenanceBench.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/RecordBlockReader.h"
#include "data/RecordFile.h"
#include "data/UserFigures.h"
#include "platform/ScanCodes.h"
#include "shell/Program.h"
#include "support/ScriptedConsole.h"
#include "support/TempDir.h"
#include "tools/bench/Paired.h"

namespace orv::bench {

namespace {

// An odd number, so that the median is one of the measured runs, the fifth of nine when sorted.
constexpr int kRuns = 9;
const char* const kPairFiles[] = {"USERS.BBS", "LASTREAD.BBS"};

Key Char(char ch) { return Key{static_cast<std::uint8_t>(ch), scan::OfChar(ch)}; }
constexpr Key kEnter{13, scan::kEnter}, kEsc{27, scan::kEsc};

using Script = std::function<void(ScriptedConsole&)>;

// The keys are handed over before the program starts, so they must bring it all the way to its
// end. A failed run or unused keys are only reported on stderr; the time of that run still enters
// the figures.
void Run(const std::filesystem::path& board, const Script& keys) {
  ScriptedConsole console;
  keys(console);
  std::ostringstream errors;
  if (RunOrvane(console, Settings{}, board, board, errors) != 0) std::fprintf(stderr, "orv: %s", errors.str().c_str());
  if (!console.scriptDone()) std::fprintf(stderr, "orv ended before the last key\n");
}

void Restore(const std::filesystem::path& board, const std::filesystem::path& pristine) {
  for (const char* name : kPairFiles) {
    std::filesystem::copy_file(pristine / name, board / name, std::filesystem::copy_options::overwrite_existing);
  }
}

// `step` timed on the board's files as made.
double FreshMs(const std::filesystem::path& board, const std::filesystem::path& pristine,
               const std::function<void()>& step) {
  // Runs before the clock starts, so the cost of restoring is in neither side of a pair.
  Restore(board, pristine);
  return TimeMs(step);
}

Script PackByDays(long days) {
  return [days](ScriptedConsole& c) {
    c.Press(Key{0, scan::kF7}).Press(Char('t')).Type(std::to_string(days)).Press(kEnter).Press(kEnter);
    c.Press(kEnter).Press(kEsc).Press(kEsc);
  };
}

Script SortBy(std::vector<Key> choose) {
  return [choose](ScriptedConsole& c) {
    c.Press(Key{0, scan::kAltF4});
    // The keys in `choose` pick the order; the Esc keys that follow them are the same for each
    // sort.
    for (const Key& k : choose) c.Press(k);
    c.Press(kEsc).Press(kEsc);
  };
}

// The number of days that the pack by days removes about half the users at.
long HalfTheUsersAbsent(const std::filesystem::path& board, int& removed) {
  RecordFile users;
  users.Open(board / "USERS.BBS", UserRecord::kSize);
  const ClockReading today = ScriptedConsole().Now();
  std::vector<std::int32_t> days;
  UserRecord user;
  const int count = users.Count();
  RecordBlockReader records(users, {.records = count});
  for (int record = 0; record < count; ++record) {
    user.Assign(records.NextOrRuntimeError().bytes);
    // Users with the no-kill attribute are left out, as the pack keeps them whatever their
    // absence.
    if (!(user.Attrib() & attrib::kNoKill)) days.push_back(DaysAbsent(user, today));
  }
  // Longest absence first, so that an index into the list is a number of users to remove.
  std::sort(days.begin(), days.end(), std::greater<>());
  const std::int32_t limit = days[static_cast<std::size_t>(count / 2)];
  // Users tied at the limit go as well, hence the count. In a file of six removable users absent
  // 90, 80, 50, 50, 10 and 3 days the limit is days[3] = 50, and four users are removed.
  removed = static_cast<int>(std::count_if(days.begin(), days.end(), [&](std::int32_t d) { return d >= limit; }));
  return limit;
}

std::string PeakMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // VmHWM is the kernel's high-water mark of resident memory. The text after the label is
    // returned with its unit, without the leading blanks.
    if (line.rfind("VmHWM:", 0) == 0) return line.substr(line.find_first_not_of(" \t", 6));
  }
  return "?";
}

}  // namespace

void MaintenanceFigures(const std::filesystem::path& board, const char* program) {
  const test::TempDir pristine;
  for (const char* name : kPairFiles) std::filesystem::copy_file(board / name, pristine / name);
  // The sync names both copies, so the time includes their way to the disk and not just to the
  // page cache. The && chain makes a failure of one step show in the exit status.
  const std::string copy = "cd '" + board.string() + "' && cp USERS.BBS USERS.CPY && cp LASTREAD.BBS LASTREAD.CPY" +
                           " && sync USERS.CPY LASTREAD.CPY && rm USERS.CPY LASTREAD.CPY";
  const auto copyMs = [&] {
    return FreshMs(board, pristine.path(), [&] {
      if (std::system(copy.c_str()) != 0) std::fprintf(stderr, "the copy failed\n");
    });
  };
  int half = 0;
  const long halfDays = HalfTheUsersAbsent(board, half);
  // Built at run time, because the label of the second pack holds the day limit and user count
  // found on this board.
  const struct {
    std::string what;
    Script keys;
  } commands[] = {
      {"pack removing nothing (32767 days)", PackByDays(32767)},
      {"pack removing " + std::to_string(half) + " users (" + std::to_string(halfDays) + " days)",
       PackByDays(halfDays)},
      {"sort: security level, name", SortBy({Char('s')})},
      {"sort: times called, name", SortBy({Key{0, scan::kDown}, kEnter})},
      {"sort: last called, name", SortBy({Char('l')})},
      {"sort: times called, last call", SortBy({Char('t')})},
      {"global flag set (A1 on)", [](ScriptedConsole& c) {
         c.Press(Key{0, scan::kAltF7}).Press(kEnter).Press(kEnter).Press(Key{0, scan::kRight}).Press(kEnter);
         c.Press(Char('y')).Press(kEnter).Press(kEsc);
       }},
      {"Insert UL & DL", [](ScriptedConsole& c) {
         c.Press(Key{0, scan::kAltF6}).Press(Char('y')).Press(kEnter).Press(kEsc);
       }},
  };
  for (const auto& command : commands) {
    // The command and then the copy, each on freshly restored files.
    const Paired p = RunPaired(
        kRuns, [&] { return FreshMs(board, pristine.path(), [&] { Run(board, command.keys); }); }, copyMs);
    PrintPaired(command.what, "cp + sync of both files", p);
  }
  // The child has to sort the files as made, not the result of an earlier command.
  Restore(board, pristine.path());
  if (fork() == 0) {
    // Starting the same binary again gives the child a new address space and so a new high-water
    // mark; `program` only becomes its argv[0].
    execl("/proc/self/exe", program, "--sort-memory", board.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the parent's exit handlers and stdio buffers, which
    // the fork duplicated.
    _exit(127);
  }
  int status = 0;
  wait(&status);
}

int SortMemory(const std::filesystem::path& board) {
  Run(board, SortBy({Char('s')}));
  std::printf("sort peak memory: %s (viewer and one sort of the whole board)\n", PeakMemory().c_str());
  return 0;
}

}  // namespace orv::bench

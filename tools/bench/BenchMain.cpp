// orv-bench: the viewer's figures on a 32 768-user board made by the board
// maker: start-up to the first full frame, the bytes one cursor-down sends to
// the terminal against a full repaint, and the viewer's peak memory; and the
// reports' passes over the board against reading USERS.BBS once with cat.
// It reports figures; it asserts nothing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Presenter.h"
#include "support/ScriptedConsole.h"
#include "shell/Program.h"
#include "tools/mkboard/BoardMaker.h"
#include "tools/setup/SetupFile.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kUsers = 32768;
constexpr int kStartRuns = 30;
constexpr int kMoves = 2000;
constexpr int kReportRuns = 15;

// A scripted console that notes when the first frame is shown.
class TimedConsole : public orv::ScriptedConsole {
 public:
  void Present(const orv::Frame& frame) override {
    if (!first_) first_ = Clock::now();
    ScriptedConsole::Present(frame);
  }
  Clock::time_point first() const { return *first_; }

 private:
  std::optional<Clock::time_point> first_;
};

int Run(orv::ScriptedConsole& console, const std::filesystem::path& board) {
  std::ostringstream errors;
  const int code = orv::RunOrvane(console, orv::Settings{}, board, board, errors);
  if (code != 0) std::cerr << "orv ended with " << code << ": " << errors.str();
  return code;
}

double StartUpMs(const std::filesystem::path& board) {
  std::vector<double> runs;
  for (int i = 0; i < kStartRuns; ++i) {
    TimedConsole console;
    console.Press(orv::Key{27, 1});
    const auto start = Clock::now();
    Run(console, board);
    runs.push_back(std::chrono::duration<double, std::milli>(console.first() - start).count());
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

void CursorDownBytes(const std::filesystem::path& board) {
  orv::ScriptedConsole console;
  orv::Frame first, second;
  console.Then([&](const orv::Frame& f) { first = f; });
  console.Press(orv::Key{0, 0x50});
  console.Then([&](const orv::Frame& f) { second = f; });
  console.Press(orv::Key{27, 1});
  Run(console, board);
  orv::Presenter presenter(false);
  const std::size_t full = presenter.Render(first, {}).size();
  const std::size_t down = presenter.Render(second, {}).size();
  std::printf("cursor-down: %zu bytes, full repaint: %zu bytes (%.1f %%)\n", down, full, 100.0 * double(down) / double(full));
}

// Runs in a fresh process: moves through the board, then reports its peak
// resident memory.
int ViewerMemory(const std::filesystem::path& board) {
  orv::ScriptedConsole console;
  for (int i = 0; i < kMoves; ++i) console.Press(orv::Key{0, 0x51});  // PgDn
  console.Press(orv::Key{27, 1});
  Run(console, board);
  // VmHWM belongs to this process image alone (ru_maxrss would carry the
  // peak of the process before exec).
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) std::printf("viewer peak memory: %s (after %d PgDn)\n", line.c_str() + 6, kMoves);
  }
  return 0;
}

double MedianMs(std::vector<double> runs) {
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

// Reading USERS.BBS once: cat started and waited for, its output discarded.
double CatUsersMs(const std::filesystem::path& board) {
  std::vector<double> runs;
  const std::string users = (board / "USERS.BBS").string();
  posix_spawn_file_actions_t toNull;
  posix_spawn_file_actions_init(&toNull);
  posix_spawn_file_actions_addopen(&toNull, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>("cat"), const_cast<char*>(users.c_str()), nullptr};
  for (int i = 0; i < kReportRuns; ++i) {
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cat", &toNull, nullptr, argv, environ) != 0) break;
    int status = 0;
    waitpid(pid, &status, 0);
    runs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  posix_spawn_file_actions_destroy(&toNull);
  return runs.empty() ? 0.0 : MedianMs(runs);
}

using Keys = std::vector<orv::Key>;

// From the program waiting before `timed` to its waiting after them: the
// command's own time, start-up and the keys around it left out.
double CommandMs(const std::filesystem::path& board, const Keys& before, const Keys& timed, const Keys& after) {
  std::vector<double> runs;
  for (int i = 0; i < kReportRuns; ++i) {
    orv::ScriptedConsole console;
    Clock::time_point start, end;
    for (const auto& k : before) console.Press(k);
    console.Then([&](const orv::Frame&) { start = Clock::now(); });
    for (const auto& k : timed) console.Press(k);
    console.Then([&](const orv::Frame&) { end = Clock::now(); });
    for (const auto& k : after) console.Press(k);
    console.Press(orv::Key{27, 1});
    Run(console, board);
    runs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  return MedianMs(runs);
}

void ReportFigures(const std::filesystem::path& board) {
  const orv::Key esc{27, 1}, enter{13, 0x1C}, space{' ', 0x39}, down{0, 0x50};
  const auto letter = [](char c) { return orv::Key{static_cast<std::uint8_t>(c), 0}; };
  const double cat = CatUsersMs(board);
  const auto report = [cat](const char* what, double ms) {
    std::printf("%s: %.2f ms, %.2f x cat\n", what, ms, ms / cat);
  };
  std::printf("cat USERS.BBS > /dev/null: %.2f ms (median of %d)\n", cat, kReportRuns);
  report("statistics (F6, to its first page)", CommandMs(board, {}, {orv::Key{0, 0x40}}, {esc}));
  const struct {
    char key;
    const char* what;
  } lists[] = {{'c', "top-10 callers"}, {'m', "top-10 message writers"}, {'u', "top-10 uploaders"},
               {'d', "top-10 downloaders"}};
  for (const auto& list : lists) {
    report(list.what, CommandMs(board, {orv::Key{0, 0x44}}, {letter(list.key)}, {enter, esc}));
  }
  // City, Times and the ratio: a line of 66 characters per user.
  Keys columns{orv::Key{0, 0x43}, space};
  for (int i = 0; i < 6; ++i) columns.push_back(down);
  columns.push_back(space);
  for (int i = 0; i < 6; ++i) columns.push_back(down);
  columns.insert(columns.end(), {space, enter});
  report("user list (F9) built, to the file name prompt", CommandMs(board, columns, {letter('f')}, {esc}));
  columns.push_back(letter('f'));
  report("user list written to USERLIST.ORV", CommandMs(board, columns, {enter}, {enter}));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--viewer-memory") return ViewerMemory(argv[2]);
  const std::filesystem::path board =
      std::filesystem::temp_directory_path() / ("orv-bench-" + std::to_string(getpid()));
  orv::BoardOptions options;
  options.users = kUsers;
  options.seed = 1;
  orv::MakeBoard(board, options);
  orv::WriteSetupFile(board / "ORV.CFG", false);

  std::printf("board: %d users in %s\n", kUsers, board.c_str());
  std::printf("start-up to the first full frame: %.2f ms (median of %d)\n", StartUpMs(board), kStartRuns);
  CursorDownBytes(board);
  ReportFigures(board);
  std::fflush(stdout);
  if (fork() == 0) {
    execl("/proc/self/exe", argv[0], "--viewer-memory", board.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  wait(&status);
  std::filesystem::remove_all(board);
  return 0;
}

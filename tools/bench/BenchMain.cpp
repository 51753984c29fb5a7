// orv-bench: the viewer's figures on a 32 768-user board made by the board
// maker: start-up to the first full frame, the bytes one cursor-down sends to
// the terminal against a full repaint, and the viewer's peak memory. It
// reports figures; it asserts nothing.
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
#include "platform/ScanCodes.h"
#include "support/ScriptedConsole.h"
#include "shell/Program.h"
#include "tools/mkboard/BoardMaker.h"
#include "tools/setup/SetupFile.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kUsers = 32768;
constexpr int kStartRuns = 30;
constexpr int kMoves = 2000;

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
    console.Press(orv::Key{27, orv::scan::kEsc});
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
  console.Press(orv::Key{0, orv::scan::kDown});
  console.Then([&](const orv::Frame& f) { second = f; });
  console.Press(orv::Key{27, orv::scan::kEsc});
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
  for (int i = 0; i < kMoves; ++i) console.Press(orv::Key{0, orv::scan::kPgDn});
  console.Press(orv::Key{27, orv::scan::kEsc});
  Run(console, board);
  // VmHWM belongs to this process image alone (ru_maxrss would carry the
  // peak of the process before exec).
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) std::printf("viewer peak memory: %s (after %d PgDn)\n", line.c_str() + 6, kMoves);
  }
  return 0;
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

// orv-bench: the viewer's figures on a 32 768-user board made by the board
// maker: start-up to the first full frame, the bytes one cursor-down sends to
// the terminal against a full repaint and against the least any presenter
// could write, and the viewer's peak memory; the name search's scan with and
// without its progress bar, against reading the file with cat; the list of
// all users (L), its bytes and its peak memory; the whole-file commands
// (MaintenanceBench); the reports (statistics, top-10 lists, the user list to
// a file) and the pack's counts before a pass, each against cat; the live view of the real program on a
// pseudo-terminal (LiveViewBench). Timings are paired (Paired.h). With
// --pass-trials [N] it runs only the trials of other programs' changes during
// pack and sort (PassTrials), N at random moments each; with --stop-trials [N]
// those of changes after a stopped pack or sort; with --in-place-trials [N]
// those beside the global flag set; with --passes only
// the whole-file commands' figures (MaintenanceBench), with --reports only
// the reports', with --daily only the sysop's daily work (the criteria
// search against cat, L's reorder by last call, the keys to validate a user).
// It reports figures; it asserts nothing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/RecordBlockReader.h"
#include "platform/Cp437.h"
#include "platform/Presenter.h"
#include "platform/ScanCodes.h"
#include "data/UserFigures.h"
#include "search/CriteriaSearch.h"
#include "search/FoundUsers.h"
#include "search/TextSearch.h"
#include "search/UserListOrder.h"
#include "support/ScriptedConsole.h"
#include "shell/Program.h"
#include "tools/bench/LiveViewBench.h"
#include "tools/bench/MaintenanceBench.h"
#include "tools/bench/PassTrials.h"
#include "tools/bench/Paired.h"
#include "tools/mkboard/BoardMaker.h"
#include "tools/setup/SetupFile.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kUsers = 32768;
constexpr int kStartRuns = 30;
constexpr int kMoves = 2000;
constexpr int kScanRuns = 31;
constexpr int kReportRuns = 15;
// On the seed-1 board this name text is in 2 026 names; the 2 000th match is
// record 32 476, so the scan reads nearly the whole file and stops at the limit.
constexpr const char* kSearchText = "be";
// In no name: the scan reads the whole file.
constexpr const char* kAbsentText = "qxz";

using orv::bench::Paired;
using orv::bench::PrintPaired;
using orv::bench::RunPaired;
using orv::bench::TimeMs;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> times) { return orv::bench::SpreadOf(std::move(times)).median; }

// The least bytes any presenter could write to go from one frame to the
// next: the UTF-8 bytes of the changed cells, and 4 for each run of them on
// a row (a cursor move).
std::size_t LeastBytes(const orv::Frame& from, const orv::Frame& to) {
  std::size_t bytes = 0;
  for (int row = 1; row <= orv::kScreenRows; ++row) {
    bool inRun = false;
    for (int col = 1; col <= orv::kScreenCols; ++col) {
      const bool changed = !(from.at(row, col) == to.at(row, col));
      if (changed) {
        std::string glyph;
        orv::AppendUtf8(glyph, orv::Cp437ToUnicode(to.at(row, col).ch));
        bytes += glyph.size() + (inRun ? 0 : 4);
      }
      inRun = changed;
    }
  }
  return bytes;
}

// The bytes of a full frame, then of the next one diffed against it, and
// the least bytes for the step.
void MoveBytes(const char* what, const orv::Frame& first, const orv::Frame& second) {
  orv::Presenter presenter(false);
  const std::size_t full = presenter.Render(first, {}).size();
  const std::size_t moved = presenter.Render(second, {}).size();
  const std::size_t least = LeastBytes(first, second);
  std::printf("%s: %zu bytes, full repaint %zu bytes (%.1f %%); the least %zu bytes: %.2fx\n", what, moved, full,
              100.0 * double(moved) / double(full), least, double(moved) / double(least));
}

// A scripted console that notes when the first and the latest frames were
// shown.
class TimedConsole : public orv::ScriptedConsole {
 public:
  void Present(const orv::Frame& frame) override {
    last_ = Clock::now();
    if (!first_) first_ = last_;
    ScriptedConsole::Present(frame);
  }
  Clock::time_point first() const { return *first_; }
  Clock::time_point lastPresent() const { return last_; }

 private:
  std::optional<Clock::time_point> first_;
  Clock::time_point last_;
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
    runs.push_back(Ms(console.first() - start));
  }
  return Median(runs);
}

void CursorDownBytes(const std::filesystem::path& board) {
  orv::ScriptedConsole console;
  orv::Frame first, second;
  console.Then([&](const orv::Frame& f) { first = f; });
  console.Press(orv::Key{0, orv::scan::kDown});
  console.Then([&](const orv::Frame& f) { second = f; });
  console.Press(orv::Key{27, orv::scan::kEsc});
  Run(console, board);
  MoveBytes("cursor-down", first, second);
}

// A scripted console whose frames go through the terminal's presenter, as
// on a real terminal; it counts the frames and their bytes.
class PresentingConsole : public orv::ScriptedConsole {
 public:
  void Present(const orv::Frame& frame) override {
    bytes_ += presenter_.Render(frame, {}).size();
    ++frames_;
    ScriptedConsole::Present(frame);
  }
  std::size_t bytes() const { return bytes_; }
  int frames() const { return frames_; }

 private:
  orv::Presenter presenter_{false};
  std::size_t bytes_ = 0;
  int frames_ = 0;
};

// Reading USERS.BBS once: cat started and waited for, its output discarded.
void CatUsers(const std::filesystem::path& board) {
  const std::string users = (board / "USERS.BBS").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char* const args[] = {const_cast<char*>("cat"), const_cast<char*>(users.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "cat", &actions, nullptr, args, environ) == 0) waitpid(pid, nullptr, 0);
  posix_spawn_file_actions_destroy(&actions);
}

// The name search's scan as the program runs it (window, progress bar after
// every record, frames to the presenter), against the same reading and
// matching without drawing, and against cat reading the file.
void ScanFigures(const std::filesystem::path& board, const char* text, const char* what) {
  PresentingConsole console;
  orv::Tui ui(console);
  orv::Session s(ui, board, board);
  s.board.OpenDataFiles();  // USERS.BBS and SYSINFO.BBS, counted as the viewer counts them
  const orv::TextMatcher matcher(orv::SearchKind::Name, text);
  const orv::UserMatch matches = [&](const orv::UserRecord& user) { return matcher.Matches(user); };
  orv::FoundList found;
  // The files held open for each scan, as for the command (not timed).
  const auto drawnScan = [&] {
    double ms = 0;
    s.board.Lend(s.viewer, [&] {
      ms = TimeMs([&] { found = orv::ScanForUsers(s, orv::ProgressCount::RecordsRead, matches, orv::TextSearchLine); });
    });
    return ms;
  };
  const auto plainScan = [&] {
    return TimeMs([&] {
      orv::RecordFile file;
      file.Open(board / "USERS.BBS", orv::UserRecord::kSize);
      orv::PickItems items;
      orv::RecordBlockReader records(file);
      orv::UserRecord user;
      while (items.count() < orv::kMaxFoundUsers) {
        const std::optional<orv::NumberedRecord> record = records.Next();
        if (!record) break;
        user.Assign(record->bytes);
        if (matches(user)) items.Add(orv::TextSearchLine(record->number, user), record->number);
      }
    });
  };
  const auto catFile = [&] { return TimeMs([&] { CatUsers(board); }); };
  const Paired againstCat = RunPaired(kScanRuns, drawnScan, catFile);
  const int frames = console.frames();
  const std::size_t bytes = console.bytes();
  const Paired againstPlain = RunPaired(kScanRuns, drawnScan, plainScan);
  std::printf("name search \"%s\" (%s): %d found, %.1f frames and %zu bytes a scan\n", text, what, found.lines.count(),
              double(frames) / kScanRuns, bytes / kScanRuns);
  PrintPaired(std::string("  the scan with its progress bar"), "cat USERS.BBS > /dev/null", againstCat);
  PrintPaired(std::string("  the scan with its progress bar"), "the same scan without drawing", againstPlain);
}

// L on the board: from the key to the first frame of the list, and the bytes
// one cursor-down in the list sends to the terminal.
void UserListFigures(const std::filesystem::path& board) {
  TimedConsole console;
  Clock::time_point pressed, listShown;
  orv::Frame list, moved;
  console.Then([&](const orv::Frame&) { pressed = Clock::now(); });
  console.Press(orv::Key{'l', orv::ScanCodeOfChar('l')});
  console.Then([&](const orv::Frame& f) {
    listShown = console.lastPresent();
    list = f;
  });
  console.Press(orv::Key{0, orv::scan::kDown});
  console.Then([&](const orv::Frame& f) { moved = f; });
  console.Press(orv::Key{27, orv::scan::kEsc}).Press(orv::Key{27, orv::scan::kEsc});
  Run(console, board);
  std::printf("L on %d users: %.2f ms to the first frame of the list\n", kUsers, Ms(listShown - pressed));
  MoveBytes("L: cursor-down in the list", list, moved);
}

// The sysop's daily work: the criteria search's scan as the program runs it
// against cat reading the file; L's reorder by last call (the keys read
// once, then the sort, as the first F3 to that order does; the sort alone,
// as every later one); the keys that validate the user shown.
void DailyWorkFigures(const std::filesystem::path& board) {
  PresentingConsole console;
  orv::Tui ui(console);
  orv::Session s(ui, board, board);
  s.board.OpenDataFiles();
  const orv::ClockReading today = console.Now();
  // Levels 10 to 50 who called in the last three years, at least 100 times,
  // with "an" in the name or city: the scan reads the whole file.
  orv::SearchCriteria criteria;
  criteria.level = {10, 50};
  criteria.daysSinceCall = {0, 3 * 365};
  criteria.timesCalled = {100, std::nullopt};
  criteria.flags.fill("--------");
  criteria.text = "AN";
  const orv::UserMatch matches = [&](const orv::UserRecord& u) { return orv::MatchesCriteria(criteria, u, today); };
  orv::FoundList found;
  // The files held open for each scan, as for the command (not timed).
  const auto scan = [&] {
    double ms = 0;
    s.board.Lend(s.viewer, [&] {
      ms = TimeMs([&] { found = ScanForUsers(s, orv::ProgressCount::RecordsRead, matches, orv::UserSummaryLine); });
    });
    return ms;
  };
  const Paired againstCat = RunPaired(kScanRuns, scan, [&] { return TimeMs([&] { CatUsers(board); }); });
  std::printf("criteria search (levels 10-50, last call within 3 years, 100 calls or more, \"an\"): %d found\n",
              found.lines.count());
  PrintPaired("  the scan with its progress bar", "cat USERS.BBS > /dev/null", againstCat);
  std::vector<double> withKeys, sortOnly;
  s.board.Lend(s.viewer, [&] {
    for (int i = 0; i < kScanRuns; ++i) {
      std::vector<orv::UserSortKey> keys;
      withKeys.push_back(TimeMs([&] {
        keys = orv::ReadUserSortKeys(s.board.users(), today);
        orv::OrderUsers(keys, orv::ListOrder::LastCall);
      }));
      sortOnly.push_back(TimeMs([&] { orv::OrderUsers(keys, orv::ListOrder::LastCall); }));
    }
  });
  const orv::bench::Spread first = orv::bench::SpreadOf(withKeys), again = orv::bench::SpreadOf(sortOnly);
  std::printf("L's reorder by last call on %d users: %.2f ms (%.2f-%.2f) with the keys read, %.2f ms (%.2f-%.2f) "
              "the sort alone, median of %d\n",
              kUsers, first.median, first.min, first.max, again.median, again.min, again.max, kScanRuns);
}

// The keys from the viewer showing a new user to the user validated.
void ValidateKeys(const std::filesystem::path& board) {
  orv::Settings settings;
  settings.validationPresets[0] = orv::ParseValidationPreset("Regular: level 20, +A1");
  orv::ScriptedConsole console;
  console.Press(orv::Key{0, orv::scan::kEnd});  // the newest user
  const std::vector<orv::Key> keys = {orv::Key{0, orv::scan::AltLetter('V')}, orv::Key{'1', orv::ScanCodeOfChar('1')}};
  for (const orv::Key& k : keys) console.Press(k);
  console.Press(orv::Key{27, orv::scan::kEsc});
  std::ostringstream errors;
  orv::RunOrvane(console, settings, board, board, errors);
  orv::RecordFile users;
  users.Open(board / "USERS.BBS", orv::UserRecord::kSize);
  orv::UserRecord last;
  users.ReadAt(users.Count() - 1, last.bytes());
  std::printf("validating the user shown with a preset: %zu keys (Alt-V, the preset's number); the user %s\n",
              keys.size(), last.SecLvl() == 20 && (last.Flag(0) & 1) ? "validated" : "NOT validated");
}

using Keys = std::vector<orv::Key>;

// A command's own time, from the program waiting before `timed` to its
// waiting after them, start-up and the keys around them left out; each run
// is followed by cat reading USERS.BBS, so that a busy machine weighs on both
// alike.
void CommandAgainstCat(const std::filesystem::path& board, const char* what, const Keys& before, const Keys& timed,
                       const Keys& after) {
  Paired p;
  for (int i = 0; i < kReportRuns; ++i) {
    orv::ScriptedConsole console;
    Clock::time_point start, end;
    for (const auto& k : before) console.Press(k);
    console.Then([&](const orv::Frame&) { start = Clock::now(); });
    for (const auto& k : timed) console.Press(k);
    console.Then([&](const orv::Frame&) { end = Clock::now(); });
    for (const auto& k : after) console.Press(k);
    console.Press(orv::Key{27, orv::scan::kEsc});
    Run(console, board);
    p.measured.push_back(Ms(end - start));
    p.against.push_back(TimeMs([&] { CatUsers(board); }));
  }
  PrintPaired(what, "cat USERS.BBS > /dev/null", p);
}

void ReportFigures(const std::filesystem::path& board) {
  const orv::Key esc{27, orv::scan::kEsc}, enter{13, orv::scan::kEnter}, space{' ', orv::scan::kSpace},
      down{0, orv::scan::kDown};
  const auto letter = [](char c) { return orv::Key{static_cast<std::uint8_t>(c), 0}; };
  CommandAgainstCat(board, "statistics (F6, to its first page)", {}, {orv::Key{0, orv::scan::kF6}}, {esc});
  // The pack's count before a pass: the one reading when the item opens,
  // then each key counted from memory.
  const orv::Key f7{0, orv::scan::kF7};
  CommandAgainstCat(board, "pack, Time since last logon to the first bars", {f7}, {letter('t')}, {esc, esc});
  CommandAgainstCat(board, "pack, Purge by user level to the first bars", {f7}, {letter('p')}, {esc, esc});
  CommandAgainstCat(board, "pack by days, a key typed to its count shown", {f7, letter('t')}, {letter('3')},
                    {esc, esc});
  const struct {
    char key;
    const char* what;
  } lists[] = {{'c', "top-10 callers"}, {'m', "top-10 message writers"}, {'u', "top-10 uploaders"},
               {'d', "top-10 downloaders"}};
  for (const auto& list : lists) {
    CommandAgainstCat(board, list.what, {orv::Key{0, orv::scan::kF10}}, {letter(list.key)}, {enter, esc});
  }
  // City, Times and the ratio: a line of 66 characters per user.
  Keys columns{orv::Key{0, orv::scan::kF9}, space};
  for (int i = 0; i < 6; ++i) columns.push_back(down);
  columns.push_back(space);
  for (int i = 0; i < 6; ++i) columns.push_back(down);
  columns.insert(columns.end(), {space, enter});
  CommandAgainstCat(board, "user list (F9) built, to the file name prompt", columns, {letter('f')}, {esc});
  columns.push_back(letter('f'));
  CommandAgainstCat(board, "user list written to USERLIST.ORV", columns, {enter}, {enter});
}

// VmHWM belongs to this process image alone (ru_maxrss would carry the
// peak of the process before exec).
void PrintPeakMemory(const char* what) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) std::printf("%s peak memory: %s\n", what, line.c_str() + 6);
  }
}

// Runs in a fresh process: moves through the board, then reports its peak
// resident memory.
int ViewerMemory(const std::filesystem::path& board) {
  orv::ScriptedConsole console;
  for (int i = 0; i < kMoves; ++i) console.Press(orv::Key{0, orv::scan::kPgDn});
  console.Press(orv::Key{27, orv::scan::kEsc});
  Run(console, board);
  PrintPeakMemory("viewer (after 2000 PgDn)");
  return 0;
}

// Runs in a fresh process: L, through the whole list page by page and back
// to its top, then reports the peak resident memory.
int ListMemory(const std::filesystem::path& board) {
  orv::ScriptedConsole console;
  console.Press(orv::Key{'l', orv::ScanCodeOfChar('l')});
  for (int i = 0; i < kUsers / 20; ++i) console.Press(orv::Key{0, orv::scan::kPgDn});
  console.Press(orv::Key{0, orv::scan::kHome});
  console.Press(orv::Key{27, orv::scan::kEsc}).Press(orv::Key{27, orv::scan::kEsc});
  Run(console, board);
  PrintPeakMemory("L on 32768 users (viewer, the list paged through)");
  return 0;
}

void InFreshProcess(const char* program, const char* mode, const std::filesystem::path& board) {
  std::fflush(stdout);
  if (fork() == 0) {
    execl("/proc/self/exe", program, mode, board.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  wait(&status);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--viewer-memory") return ViewerMemory(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "--list-memory") return ListMemory(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "--sort-memory") return orv::bench::SortMemory(argv[2]);
  const std::filesystem::path board =
      std::filesystem::temp_directory_path() / ("orv-bench-" + std::to_string(getpid()));
  orv::BoardOptions options;
  options.users = kUsers;
  options.seed = 1;
  orv::MakeBoard(board, options);
  orv::WriteSetupFile(board / "ORV.CFG", false);
  // The trials of other programs' changes during pack and sort alone.
  if (argc >= 2 && std::string(argv[1]) == "--pass-trials") {
    orv::bench::PassTrials(board, argc == 3 ? std::atoi(argv[2]) : 20);
    std::filesystem::remove_all(board);
    return 0;
  }
  // The trials of a board's changes after a stopped pack or sort alone.
  if (argc >= 2 && std::string(argv[1]) == "--stop-trials") {
    orv::bench::StoppedPassTrials(board, argc == 3 ? std::atoi(argv[2]) : 20);
    std::filesystem::remove_all(board);
    return 0;
  }
  // The trials of a board's changes beside the global flag set alone.
  if (argc >= 2 && std::string(argv[1]) == "--in-place-trials") {
    orv::bench::InPlaceTrials(board, argc == 3 ? std::atoi(argv[2]) : 20);
    std::filesystem::remove_all(board);
    return 0;
  }
  // The live view's figures alone, of the program named.
  if (argc == 3 && std::string(argv[1]) == "--live-view") {
    orv::bench::LiveViewFigures(board, argv[2]);
    std::filesystem::remove_all(board);
    return 0;
  }

  // The reports' figures alone.
  if (argc == 2 && std::string(argv[1]) == "--reports") {
    ReportFigures(board);
    std::filesystem::remove_all(board);
    return 0;
  }
  // The daily work's figures alone.
  if (argc == 2 && std::string(argv[1]) == "--daily") {
    DailyWorkFigures(board);
    ValidateKeys(board);
    std::filesystem::remove_all(board);
    return 0;
  }
  // The whole-file commands' figures alone.
  if (argc == 2 && std::string(argv[1]) == "--passes") {
    orv::bench::MaintenanceFigures(board, argv[0]);
    std::filesystem::remove_all(board);
    return 0;
  }

  std::printf("board: %d users in %s\n", kUsers, board.c_str());
  std::printf("start-up to the first full frame: %.2f ms (median of %d)\n", StartUpMs(board), kStartRuns);
  CursorDownBytes(board);
  ScanFigures(board, kAbsentText, "reading the whole file");
  ScanFigures(board, kSearchText, "stopping at 2000");
  UserListFigures(board);
  DailyWorkFigures(board);
  ReportFigures(board);
  InFreshProcess(argv[0], "--viewer-memory", board);
  InFreshProcess(argv[0], "--list-memory", board);
  orv::bench::MaintenanceFigures(board, argv[0]);
  ValidateKeys(board);  // the last: it changes a user
  orv::bench::LiveViewFigures(board, std::filesystem::canonical("/proc/self/exe").parent_path() / "orv");
  std::filesystem::remove_all(board);
  return 0;
}

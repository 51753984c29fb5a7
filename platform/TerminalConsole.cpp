#include "platform/TerminalConsole.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string_view>

#include "platform/ChildProcess.h"
#include "platform/DirectoryWatch.h"
#include "platform/LocalClock.h"
#include "platform/Cp437.h"
#include "platform/FileDescriptor.h"
#include "platform/KeptFrame.h"
#include "platform/ProgramEnd.h"
#include "platform/TerminalRestore.h"
#include "platform/TerminalTraits.h"

namespace orv {

namespace {

// Alternate screen; kitty keyboard flags 1|2|8|16 (disambiguate, event
// types, all keys as sequences, their text) pushed on the alternate screen's
// own stack; application keypad; bracketed paste; autowrap off; cursor
// hidden. The modes the presenter's output relies on are set whatever an
// earlier program left: replace rather than insert, the whole screen as the
// scrolling region, positions from the screen's corner, the character set G0
// as ASCII and shifted in.
constexpr std::string_view kEnter =
    "\x1b[?1049h\x1b[>27u\x1b=\x1b[?2004h\x1b[?7l\x1b[?25l\x1b[4l\x1b[r\x1b[?6l\x1b(B\x0f";
// The reverse, after CAN has cut short any sequence a signal interrupted.
constexpr std::string_view kRestore =
    "\x18\x1b[0m\x1b[<u\x1b>\x1b[?2004l\x1b[?7h\x1b[0 q\x1b[?25h\x1b[?1049l";
// With the mouse: presses, releases and the wheel (no motions), reported in
// the SGR form, which has no limit of columns; off again first of all when
// the terminal is given back.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";

std::string EnterBytes(const TerminalOptions& options) {
  return std::string(kEnter) + (options.mouse ? std::string(kMouseOn) : std::string());
}

std::string RestoreBytes(const TerminalOptions& options) {
  if (!options.mouse) return std::string(kRestore);
  // After the CAN, so that a sequence cut short cannot swallow it.
  return std::string(kRestore.substr(0, 1)) + std::string(kMouseOff) + std::string(kRestore.substr(1));
}

// The Linux console's shift state (TIOCLINUX subcode 6): bit 2 Ctrl, bit 3 Alt.
constexpr char kLinuxShiftState = 6;
constexpr int kLinuxCtrlBit = 2;
constexpr int kLinuxAltBit = 3;

std::int64_t MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::optional<ShiftState> LinuxShiftState(int fd) {
  char request = kLinuxShiftState;
  if (ioctl(fd, TIOCLINUX, &request) != 0) return std::nullopt;
  const auto bits = static_cast<unsigned char>(request);
  return ShiftState{((bits >> kLinuxAltBit) & 1) != 0, ((bits >> kLinuxCtrlBit) & 1) != 0};
}

std::uint8_t EraseCharacter(const termios& modes) {
  const cc_t erase = modes.c_cc[VERASE];
  return erase == 0x08 ? 0x08 : 0x7F;
}

KeyDecoderOptions DecoderOptions(const TerminalOptions& options, const termios& modes) {
  return {options.escDelayMs, EraseCharacter(modes), options.eightBitMeta, options.mouse};
}

termios RawModes(const termios& saved) {
  termios raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

int OpenTty() {
  const char* term = std::getenv("TERM");
  if (!TerminalCanPositionCursor(term)) {
    throw std::runtime_error(std::string("Orvane needs a terminal that can position the cursor; TERM=") + term +
                             " cannot. Start it in a terminal such as xterm or the Linux console.");
  }
  const std::string charset = LocaleCharset();
  if (!CharsetShowsTheScreen(charset)) {
    throw std::runtime_error("Orvane needs a UTF-8 terminal; the locale's character set " + charset +
                             " cannot show the screen's box-drawing characters. Start it with a UTF-8 locale, "
                             "such as LANG=C.UTF-8.");
  }
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error(std::string("Orvane needs a terminal: /dev/tty: ") + std::strerror(errno));
  return fd;
}

termios SavedModes(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) {
    const int error = errno;
    close(fd);
    throw std::runtime_error(std::string("Orvane needs a terminal: ") + std::strerror(error));
  }
  return modes;
}

}  // namespace

TerminalConsole::TerminalConsole(const TerminalOptions& options)
    : fd_(OpenTty()),
      saved_(SavedModes(fd_)),
      options_(options),
      enterBytes_(EnterBytes(options)),
      restoreBytes_(RestoreBytes(options)),
      monochrome_(TerminalIsMonochrome(std::getenv("TERM"), std::getenv("NO_COLOR"))),
      decoder_(DecoderOptions(options, saved_)),
      presenter_(monochrome_),
      printer_(options.printerCommand) {
  const char* term = std::getenv("TERM");
  linuxConsole_ = term != nullptr && std::string_view(term) == "linux" && LinuxShiftState(fd_).has_value();
  if (pipe2(wakePipe_, O_NONBLOCK | O_CLOEXEC) != 0) {
    close(fd_);
    throw std::runtime_error(std::string("Orvane cannot set up the terminal: ") + std::strerror(errno));
  }
  Enter();
}

std::unique_ptr<TerminalConsole> TerminalConsole::Open(const TerminalOptions& options, std::string& error) {
  try {
    return std::make_unique<TerminalConsole>(options);
  } catch (const std::runtime_error& e) {
    error = e.what();
    return nullptr;
  }
}

TerminalConsole::~TerminalConsole() {
  Restore();
  close(wakePipe_[0]);
  close(wakePipe_[1]);
  close(fd_);
}

void TerminalConsole::Enter() {
  TakeTerminal({fd_, saved_, RawModes(saved_), enterBytes_, restoreBytes_, wakePipe_[1]});
  active_ = true;
  presenter_.Invalidate();
  Resized();
}

void TerminalConsole::Restore() {
  if (!active_) return;
  GiveTerminalBack();
  active_ = false;
}

void TerminalConsole::Leave(const Frame* keep) {
  Restore();
  if (keep != nullptr) WriteAll(KeptFrameText(*keep, monochrome_));
}

void TerminalConsole::Present(const Frame& frame) {
  lastFrame_ = frame;
  if (!active_) return;
  TakeWakeUps();
  WriteAll(presenter_.Render(frame, size_));
}

void TerminalConsole::Repaint() {
  if (lastFrame_) Present(*lastFrame_);
}

// What the signal handlers passed on: a new window size, or a continue after
// a stop (the terminal may show anything by now). Input typed while the
// notice was shown is read and dropped before a new size can show the
// screen again.
void TerminalConsole::TakeWakeUps() {
  char events[64];
  ssize_t n;
  while ((n = read(wakePipe_[0], events, sizeof events)) > 0) {
    if (std::string_view(events, static_cast<std::size_t>(n)).find(kWakeContinued) != std::string_view::npos) {
      presenter_.Invalidate();
    }
    pollfd input{fd_, POLLIN, 0};
    while (!FitsScreen(size_) && poll(&input, 1, 0) > 0 && (input.revents & POLLIN)) ReadInput();
    Resized();
  }
}

void TerminalConsole::WriteAll(std::string_view bytes) {
  // A terminal that takes no more output leaves nothing to report to.
  static_cast<void>(orv::WriteAll(fd_, bytes));
}

void TerminalConsole::Resized() {
  winsize ws{};
  if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) size_ = {ws.ws_row, ws.ws_col};
  const ScreenPlacement at = PlaceScreen(size_);
  decoder_.SetScreenOrigin(at.row, at.col);
}

// The directory watch lent to the caller; the console looks at its
// descriptor until the caller lets it go.
class TerminalConsole::ConsoleWatch final : public FileWatch {
 public:
  ConsoleWatch(std::unique_ptr<DirectoryWatch> watch, TerminalConsole& console)
      : watch_(std::move(watch)), console_(console) {
    console_.watchFd_ = watch_->Descriptor();
  }
  ~ConsoleWatch() override {
    console_.watchFd_ = -1;
    console_.watchReady_ = false;
  }
  ConsoleWatch(const ConsoleWatch&) = delete;
  ConsoleWatch& operator=(const ConsoleWatch&) = delete;
  FileChanges TakeChanges() override { return watch_->TakeChanges(); }

 private:
  std::unique_ptr<DirectoryWatch> watch_;
  TerminalConsole& console_;
};

WatchStart TerminalConsole::WatchDirectory(const std::filesystem::path& directory) {
  WatchStart start;
  if (watchFd_ >= 0) {
    start.failure = "the console watches another directory";
    return start;
  }
  auto watch = DirectoryWatch::Open(directory, start.failure);
  if (watch == nullptr) return start;
  start.watch = std::make_unique<ConsoleWatch>(std::move(watch), *this);
  start.networkFileSystem = NetworkFileSystemOf(directory);
  return start;
}

// Waits for the terminal, the signal handlers' pipe and, when asked, the
// directory watch (which stays readable until its changes are taken, so
// only the wait that hands them on looks at it).
void TerminalConsole::Pump(int timeoutMs, WithWatch withWatch) {
  pollfd fds[3] = {{fd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}, {watchFd_, POLLIN, 0}};
  const nfds_t count = withWatch == WithWatch::Yes && watchFd_ >= 0 ? 3 : 2;
  if (poll(fds, count, timeoutMs) <= 0) return;
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadInput();
  if (fds[1].revents & POLLIN) {
    TakeWakeUps();
    Repaint();
  }
  if (count == 3 && fds[2].revents != 0) watchReady_ = true;
}

// While the notice hides the screen, no key may act on what the sysop
// cannot see: keys typed meanwhile are dropped.
void TerminalConsole::DropInputWhileHidden() {
  if (!FitsScreen(size_)) decoder_.DropInput();
}

bool TerminalConsole::KeyReady() {
  DropInputWhileHidden();
  return decoder_.HasKey();
}

void TerminalConsole::ReadInput() {
  char buffer[4096];
  const ssize_t n = read(fd_, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) throw ProgramEnd(1, "The terminal has gone away.");
  if (linuxConsole_) {
    const ShiftState held = Shift();
    decoder_.SetAmbient({false, held.alt, held.ctrl});
  }
  decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), MonotonicMs());
  DropInputWhileHidden();
}

bool TerminalConsole::KeyWaiting() {
  if (!KeyReady()) {
    Pump(0);
    decoder_.Tick(MonotonicMs());
  }
  return KeyReady();
}

Key TerminalConsole::ReadKey() {
  while (!KeyReady()) {
    Pump(decoder_.MsUntilDue(MonotonicMs()));
    decoder_.Tick(MonotonicMs());
  }
  return decoder_.PopKey();
}

void TerminalConsole::WaitForInput(int timeoutMs) {
  const bool limited = timeoutMs != kNoTimeLimit;
  const std::int64_t deadline = MonotonicMs() + timeoutMs;
  const ShiftState before = Shift();
  watchReady_ = false;
  while (!KeyReady() && Shift() == before && !watchReady_) {
    const std::int64_t now = MonotonicMs();
    if (limited && now >= deadline) return;
    // The shortest of: the time left, the Linux console's shift poll, the
    // decoder's next due key; none of them means no limit.
    int slice = limited ? static_cast<int>(deadline - now) : kNoTimeLimit;
    const auto shorten = [&slice](int ms) {
      if (ms >= 0 && (slice < 0 || ms < slice)) slice = ms;
    };
    if (linuxConsole_) shorten(kShiftPollMs);
    shorten(decoder_.MsUntilDue(now));
    Pump(slice, WithWatch::Yes);
    decoder_.Tick(MonotonicMs());
  }
}

ShiftState TerminalConsole::Shift() {
  if (linuxConsole_) {
    if (const auto held = LinuxShiftState(fd_)) return *held;
  }
  return decoder_.Held();
}

void TerminalConsole::Sound(Signal signal) {
  if (signal == Signal::Click || !options_.sound) return;
  WriteAll("\a");
}

ClockReading TerminalConsole::Now() { return LocalClockNow(); }

ChildOutcome TerminalConsole::RunChild(const ChildProgram& program) {
  const bool wasActive = active_;
  Restore();
  WriteAll(Cp437TextToUtf8(program.banner));
  ChildOutcome outcome;
  {
    const TerminalLent toTheChild(fd_);
    const StartedChild child = StartChild({program.argv, program.directory, program.environment, fd_, fd_, fd_});
    if (child.pid > 0) outcome = {true, WaitForChild(child.pid)};
  }
  if (wasActive) {
    Enter();
    Repaint();
  }
  return outcome;
}

void TerminalConsole::Suspend() {
  if (active_ && StopAsSuspendKey()) Repaint();
}

bool TerminalConsole::PrinterReady() { return printer_.Ready(); }

// Esc gives up on a spooler that keeps the program waiting; other keys
// typed meanwhile are kept.
bool TerminalConsole::Print(std::string_view text) {
  return printer_.Print(text, [this] {
    Pump(0);
    decoder_.Tick(MonotonicMs());
    return decoder_.TakeEscape();
  });
}

}  // namespace orv

#include "platform/TerminalRestore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/FileDescriptor.h"

namespace orv {

namespace {

// The signals whose default action ends the process, besides the real-time
// signals, which end it too.
constexpr int kEndingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2,
    SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,  SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// Everything the handlers use is prepared beforehand: they only call
// write(), tcsetattr(), sigaction(), sigprocmask() and raise().
int gTtyFd = -1;
termios gSaved{};
termios gRaw{};
char gEnter[128];
std::size_t gEnterLength = 0;
char gRestore[128];
std::size_t gRestoreLength = 0;
int gWakeFd = -1;
bool gGuarding = false;
bool gStopHandled = false;
struct sigaction gPrevious[NSIG];
sigset_t gChanged;  // the signals whose action TakeTerminal replaced

std::size_t Prepare(char* buffer, std::size_t size, std::string_view bytes) {
  const std::size_t length = std::min(bytes.size(), size);
  std::memcpy(buffer, bytes.data(), length);
  return length;
}

// A plain write() loop, safe in a handler; a terminal (or pipe) that takes
// no more leaves nothing to report to.
void Put(int fd, std::string_view bytes) { static_cast<void>(WriteAll(fd, bytes)); }

void Wake(char what) {
  if (gWakeFd >= 0) Put(gWakeFd, std::string_view(&what, 1));
}

void WriteRestoreAndSavedModes() {
  Put(gTtyFd, std::string_view(gRestore, gRestoreLength));
  tcsetattr(gTtyFd, TCSANOW, &gSaved);
}

void SetAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void RestoreAndEnd(int signal) {
  WriteRestoreAndSavedModes();
  SetAction(signal, SIG_DFL);
  // Delivered with the default action once the handler returns.
  raise(signal);
}

void SetSignalBlocked(int how, int signal) {
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal);
  sigprocmask(how, &one, nullptr);
}

void StopAndRetake(int) {
  const int savedErrno = errno;
  WriteRestoreAndSavedModes();
  SetAction(SIGTSTP, SIG_DFL);
  SetSignalBlocked(SIG_UNBLOCK, SIGTSTP);
  raise(SIGTSTP);
  // Continued. In the background, setting the modes stops the program again
  // (SIGTTOU) until it is in the foreground.
  SetSignalBlocked(SIG_BLOCK, SIGTSTP);
  SetAction(SIGTSTP, StopAndRetake);
  tcsetattr(gTtyFd, TCSANOW, &gRaw);
  Put(gTtyFd, std::string_view(gEnter, gEnterLength));
  Wake(kWakeContinued);
  errno = savedErrno;
}

// After an outside SIGSTOP the shell may have put its own modes on the
// terminal; the screen is painted anew in any case.
void RetakeModes(int) {
  const int savedErrno = errno;
  tcsetattr(gTtyFd, TCSANOW, &gRaw);
  Wake(kWakeContinued);
  errno = savedErrno;
}

void NoteResize(int) {
  const int savedErrno = errno;
  Wake(kWakeResized);
  errno = savedErrno;
}

enum class WhenIgnored { Keep, Replace };

// Replaces the action; a signal ignored at start stays ignored when asked.
void Guard(int signal, void (*handler)(int), const sigset_t& mask, int flags,
           WhenIgnored ignored = WhenIgnored::Keep) {
  sigaction(signal, nullptr, &gPrevious[signal]);
  if (gPrevious[signal].sa_handler == SIG_IGN && ignored == WhenIgnored::Keep) return;
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = mask;
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
  sigaddset(&gChanged, signal);
}

sigset_t AllButTtyStops() {
  sigset_t set;
  sigfillset(&set);
  sigdelset(&set, SIGTTOU);
  sigdelset(&set, SIGTTIN);
  return set;
}

void GuardAll() {
  sigemptyset(&gChanged);
  sigset_t all;
  sigfillset(&all);
  for (const int signal : kEndingSignals) Guard(signal, RestoreAndEnd, all, 0);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) Guard(signal, RestoreAndEnd, all, 0);
  // The stop handler may itself be stopped by SIGTTOU or SIGTTIN.
  Guard(SIGTSTP, StopAndRetake, AllButTtyStops(), SA_RESTART);
  gStopHandled = sigismember(&gChanged, SIGTSTP) == 1;
  sigset_t none;
  sigemptyset(&none);
  // Ignoring these means nothing but their handlers being lost.
  Guard(SIGCONT, RetakeModes, none, SA_RESTART, WhenIgnored::Replace);
  Guard(SIGWINCH, NoteResize, none, SA_RESTART, WhenIgnored::Replace);
}

void UnguardAll() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&gChanged, signal) == 1) sigaction(signal, &gPrevious[signal], nullptr);
  }
  sigemptyset(&gChanged);
  gStopHandled = false;
}

// Holds signals back while the terminal changes hands, so that no handler
// sees it half taken; held signals arrive with the new actions. SIGTTOU
// still stops a program in the background that sets the terminal's modes.
class AllSignalsHeld {
 public:
  AllSignalsHeld() {
    const sigset_t held = AllButTtyStops();
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~AllSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  AllSignalsHeld(const AllSignalsHeld&) = delete;
  AllSignalsHeld& operator=(const AllSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

void TakeTerminal(const TerminalModes& modes) {
  const AllSignalsHeld held;
  if (gGuarding) UnguardAll();
  gTtyFd = modes.ttyFd;
  gSaved = modes.saved;
  gRaw = modes.raw;
  gEnterLength = Prepare(gEnter, sizeof gEnter, modes.enterBytes);
  gRestoreLength = Prepare(gRestore, sizeof gRestore, modes.restoreBytes);
  gWakeFd = modes.wakePipeFd;
  tcsetattr(gTtyFd, TCSAFLUSH, &gRaw);
  Put(gTtyFd, std::string_view(gEnter, gEnterLength));
  GuardAll();
  gGuarding = true;
}

void GiveTerminalBack() {
  const AllSignalsHeld held;
  if (!gGuarding) return;
  WriteRestoreAndSavedModes();
  UnguardAll();
  gGuarding = false;
}

bool StopAsSuspendKey() {
  if (!gGuarding || !gStopHandled) return false;
  kill(0, SIGTSTP);
  return true;
}

}  // namespace orv

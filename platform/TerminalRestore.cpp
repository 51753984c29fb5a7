#include "platform/TerminalRestore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orv {

namespace {

constexpr int kRestoredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kSignalCount = sizeof(kRestoredSignals) / sizeof(kRestoredSignals[0]);

// Everything the handlers use is prepared beforehand: they only call
// write(), tcsetattr(), sigaction() and raise().
int gTtyFd = -1;
termios gSaved{};
char gRestore[256];
std::size_t gRestoreLength = 0;
int gResizePipeFd = -1;
bool gInstalled = false;
struct sigaction gPrevious[kSignalCount];
struct sigaction gPreviousWinch;

void RestoreAndDie(int signal) {
  if (gTtyFd >= 0) {
    ssize_t ignored = write(gTtyFd, gRestore, gRestoreLength);
    (void)ignored;
    tcsetattr(gTtyFd, TCSANOW, &gSaved);
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

void NoteResize(int) {
  const int savedErrno = errno;
  if (gResizePipeFd >= 0) {
    ssize_t ignored = write(gResizePipeFd, "w", 1);
    (void)ignored;
  }
  errno = savedErrno;
}

}  // namespace

void InstallTerminalRestore(int ttyFd, const termios& saved, std::string_view restoreBytes, int resizePipeFd) {
  RemoveTerminalRestore();
  gTtyFd = ttyFd;
  gSaved = saved;
  gRestoreLength = std::min(restoreBytes.size(), sizeof gRestore);
  std::memcpy(gRestore, restoreBytes.data(), gRestoreLength);
  gResizePipeFd = resizePipeFd;

  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = RestoreAndDie;
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    // A signal the program was started to ignore stays ignored.
    sigaction(kRestoredSignals[i], nullptr, &gPrevious[i]);
    if (gPrevious[i].sa_handler != SIG_IGN) sigaction(kRestoredSignals[i], &action, nullptr);
  }
  action.sa_handler = NoteResize;
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, &gPreviousWinch);
  gInstalled = true;
}

void RemoveTerminalRestore() {
  if (!gInstalled) return;
  for (std::size_t i = 0; i < kSignalCount; ++i) sigaction(kRestoredSignals[i], &gPrevious[i], nullptr);
  sigaction(SIGWINCH, &gPreviousWinch, nullptr);
  gInstalled = false;
  gTtyFd = -1;
  gResizePipeFd = -1;
}

}  // namespace orv

#pragma once
// Taking the terminal into the program's modes and giving it back, on every
// way out and around every stop:
// - each signal whose default action ends the process (SIGINT, SIGTERM,
//   SIGHUP, SIGPIPE, SIGUSR1, SIGALRM, the crash signals, ...) writes the
//   prepared restore bytes and restores the saved terminal modes, then ends
//   the program as that signal would;
// - SIGTSTP gives the terminal back the same way, stops the program, and
//   takes the terminal again when it is continued;
// - a window size change (SIGWINCH) and a continue (SIGCONT, also after an
//   outside SIGSTOP, which sets the raw modes again) are passed on as a byte
//   written to the wake pipe.
// An ending signal or SIGTSTP that the program was started to ignore stays
// ignored.
#include <termios.h>

#include <string_view>

namespace orv {

struct TerminalModes {
  int ttyFd = -1;
  termios saved{};  // as found at start
  termios raw{};    // the program's own
  std::string_view enterBytes;
  std::string_view restoreBytes;
  int wakePipeFd = -1;
};

// What the handlers write to the wake pipe.
constexpr char kWakeResized = 'w';
constexpr char kWakeContinued = 'c';

// Sets the raw modes (discarding pending input), writes the enter bytes and
// guards the terminal. At most one terminal is guarded at a time.
void TakeTerminal(const TerminalModes& modes);
// Writes the restore bytes, sets the saved modes and puts back the signal
// actions found at TakeTerminal.
void GiveTerminalBack();
// Stops the program's process group as the terminal's suspend key does,
// unless stopping was ignored at start; returns once the program is
// continued, the terminal taken again. False when nothing was stopped.
bool StopAsSuspendKey();

}  // namespace orv

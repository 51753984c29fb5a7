#pragma once
// Gives the terminal back on every way out: termination signals (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT) and crash signals (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT) write the prepared restore bytes and restore the saved
// terminal modes, then end the program with the signal's default action.
// Window size changes (SIGWINCH) are passed on as a byte written to a pipe.
#include <termios.h>

#include <string_view>

namespace orv {

// At most one terminal is guarded at a time; installing again replaces it.
void InstallTerminalRestore(int ttyFd, const termios& saved, std::string_view restoreBytes, int resizePipeFd);
// Puts back the signal dispositions found at installation.
void RemoveTerminalRestore();

}  // namespace orv

#pragma once
// The program's own screen machinery in one place: the console below it,
// the cell screen, the window stack and the keyboard.
#include "platform/Console.h"
#include "platform/PacingClock.h"
#include "tui/Keyboard.h"
#include "tui/Screen.h"
#include "tui/WindowStack.h"

namespace orv {

struct Tui {
  // The clock paces the frames of long passes (tests give their own).
  explicit Tui(Console& c, FrameThrottle::Clock clock = PacingClockNow)
      : console(c), windows(screen), keyboard(c, screen, std::move(clock)) {}
  Tui(const Tui&) = delete;
  Tui& operator=(const Tui&) = delete;

  Console& console;
  Screen screen;
  WindowStack windows;
  Keyboard keyboard;
};

}  // namespace orv

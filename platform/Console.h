#pragma once
// The one interface between the program and the machine it runs on: the
// screen, the keyboard, the speaker and the clock. The terminal console
// serves a real terminal; the scripted console serves tests.
#include <cstdint>

#include "platform/Frame.h"

namespace orv {

// A key as the PC BIOS keyboard service delivers it: the character, and the
// scan code of the physical key. Extended keys (function keys, cursor keys,
// Alt combinations) have character 0.
struct Key {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  bool operator==(const Key&) const = default;
};

// Which modifier keys are held down right now, where the terminal can tell.
struct ShiftState {
  bool alt = false;
  bool ctrl = false;
  bool operator==(const ShiftState&) const = default;
};

struct ClockReading {
  int year = 2000;
  int month = 1;       // 1..12
  int day = 1;         // 1..31
  int dayOfWeek = 6;   // 0 = Sunday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

// The speaker's sounds. Clicks follow key presses, the buzz refused input,
// the beep and the error signal draw the sysop's attention.
enum class Signal { Click, Buzz, Beep, Error };

class Console {
 public:
  virtual ~Console() = default;

  // Shows the frame (only what changed since the last one).
  virtual void Present(const Frame& frame) = 0;
  // True when a key can be read without waiting.
  virtual bool KeyWaiting() = 0;
  // Waits for a key; the caller presents the frame first.
  virtual Key ReadKey() = 0;
  // Waits up to timeoutMs for input or a change of the shift state; returns
  // at once when a key is waiting.
  virtual void WaitForInput(int timeoutMs) = 0;
  virtual ShiftState Shift() = 0;
  virtual void Sound(Signal signal) = 0;
  virtual ClockReading Now() = 0;
  // A monochrome display: the program's black-and-white variants apply.
  virtual bool Monochrome() const = 0;
  // Leaves the program's screen and restores the terminal. When `keep` is
  // given, its picture is written to the ordinary screen so that it stays
  // visible after the program has ended.
  virtual void Leave(const Frame* keep) = 0;
};

}  // namespace orv

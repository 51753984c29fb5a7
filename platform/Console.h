#pragma once
// The one interface between the program and the machine it runs on: the
// screen, the keyboard, the speaker and the clock. The terminal console
// serves a real terminal; the scripted console serves tests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileWatch.h"
#include "platform/Frame.h"

namespace orv {

// What the mouse did: a button pressed or released, the wheel turned.
enum class MouseAction : std::uint8_t { None, Press, Release, WheelUp, WheelDown };
// The buttons of a press or release (the wheel has none).
enum class MouseButton : std::uint8_t { Left, Middle, Right, Unknown };

// A mouse report at a cell of the 80x25 screen (1-based), with the modifier
// keys the terminal says were held.
struct MouseReport {
  MouseAction action = MouseAction::None;
  MouseButton button = MouseButton::Left;
  int row = 0;
  int column = 0;
  bool shift = false, alt = false, ctrl = false;
  bool operator==(const MouseReport&) const = default;
};

// A key as the PC BIOS keyboard service delivers it: the character, and the
// scan code of the physical key. Extended keys (function keys, cursor keys,
// Alt combinations) have character 0.
struct Key {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  // A character of text the terminal pasted, which is typed into a text
  // field and never acts as a key.
  bool pasted = false;
  // A mouse report instead of a key (character and scan code 0): input of
  // its own kind, which only a reader that takes reports sees.
  MouseReport mouse{};
  bool IsMouse() const { return mouse.action != MouseAction::None; }
  // A press of the left button: what a click acts on.
  bool IsLeftPress() const { return mouse.action == MouseAction::Press && mouse.button == MouseButton::Left; }
  bool operator==(const Key&) const = default;
};

inline Key MouseInput(const MouseReport& report) { return Key{.mouse = report}; }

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

// A program run as a child with the terminal given back to it.
struct ChildProgram {
  // argv[0] is looked up on PATH when it has no slash.
  std::vector<std::string> argv;
  std::filesystem::path directory;
  // Added to (or replacing in) the program's environment.
  std::vector<std::pair<std::string, std::string>> environment;
  // Written to the ordinary screen (code page bytes, lines ended by "\r\n")
  // before the child starts.
  std::string banner;
};

struct ChildOutcome {
  bool started = false;  // false: the program could not be run at all
  int exitStatus = 0;    // its exit code, or 128 + the signal that ended it
};

// How often the shift state is looked at while the program waits for a key:
// the viewer's key bar follows held modifiers at this pace, and the Linux
// console, which tells no change of them, is asked at this pace.
inline constexpr int kShiftPollMs = 50;
// A wait for input without a time limit.
inline constexpr int kNoTimeLimit = -1;

class Console {
 public:
  virtual ~Console() = default;

  // Shows the frame (only what changed since the last one).
  virtual void Present(const Frame& frame) = 0;
  // True when a key can be read without waiting.
  virtual bool KeyWaiting() = 0;
  // Waits for a key; the caller presents the frame first.
  virtual Key ReadKey() = 0;
  // Waits up to timeoutMs (or kNoTimeLimit) for input, a change of the shift
  // state or changes the directory watch has to take; returns at once when a
  // key is waiting.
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
  // Gives the terminal back in its normal mode, runs the program and waits
  // for it, then takes the terminal again and shows the last frame whole.
  virtual ChildOutcome RunChild(const ChildProgram& program) = 0;
  // Stops the program as the terminal's suspend key does, with the terminal
  // given back in its normal mode meanwhile; returns once the program is
  // continued, the last frame shown whole.
  virtual void Suspend() = 0;
  // The printer: whether text can be handed to it now, and handing it over
  // (code page bytes; false when the printer did not take it).
  virtual bool PrinterReady() = 0;
  virtual bool Print(std::string_view text) = 0;
  // Watches the directory for files written, created or renamed into it.
  // One watch at a time; while it lives, WaitForInput ends when it has
  // changes (reading keys elsewhere does not look at it).
  virtual WatchStart WatchDirectory(const std::filesystem::path& directory) = 0;
};

}  // namespace orv

#pragma once
// Reading keys: the frame is shown before every wait, stuffed keys come
// before the console's, and the sounds that go with key presses. Ctrl-Z
// from the terminal suspends the program, as the terminal's suspend key
// would, unless the caller takes it as a character.
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/Console.h"
#include "tui/Screen.h"

namespace orv {

// Scan codes of the keys the program tests.
namespace scan {
constexpr std::uint8_t kEsc = 0x01, kEnter = 0x1C, kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E, kF5 = 0x3F,
                       kF6 = 0x40, kF7 = 0x41, kF8 = 0x42, kF9 = 0x43, kF10 = 0x44, kHome = 0x47, kUp = 0x48,
                       kPgUp = 0x49, kLeft = 0x4B, kRight = 0x4D, kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51,
                       kIns = 0x52, kDel = 0x53, kAltF1 = 0x68, kCtrlLeft = 0x73, kCtrlRight = 0x74,
                       kCtrlPadMinus = 0x8E, kCtrlPadPlus = 0x90;
}

// The character of Ctrl-Z.
constexpr std::uint8_t kSuspendChar = 0x1A;

enum class CtrlZ { Suspends, IsText };

class Keyboard {
 public:
  static constexpr std::size_t kTypeAheadKeys = 15;

  Keyboard(Console& console, Screen& screen) : console_(console), screen_(screen) {}

  bool KeyWaiting();
  // The next key with its character and scan code.
  Key ReadKeyCodes(CtrlZ ctrlZ = CtrlZ::Suspends);
  // The next key: ordinary keys with scan code 0, then a click.
  Key ReadKeyClick();
  // Reads keys until Enter or Esc, clicks and returns the character.
  std::uint8_t WaitEnterOrEsc();
  void FlushKeyboard();
  // Makes the key the next one read, ahead of keys the terminal still holds,
  // so that fast typing after it keeps its order. A full buffer drops it with
  // a beep.
  void StuffKey(std::uint8_t ch);
  // Shows the screen now (the program waits only on keys, but long passes
  // show their progress).
  void Present();

 private:
  Console& console_;
  Screen& screen_;
  std::deque<Key> typeAhead_;
  // A key KeyWaiting took from the console to see that it is no Ctrl-Z.
  std::optional<Key> held_;
};

void SoundEffect(Console& console, int kind);

}  // namespace orv

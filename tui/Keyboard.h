#pragma once
// Reading keys: the frame is shown before every wait, stuffed keys come
// before the console's, and the sounds that go with key presses. Ctrl-Z
// from the terminal suspends the program, as the terminal's suspend key
// would, unless the caller takes it as a character. A click on a label of
// the key bar is that key for every reader; other mouse reports reach only
// a reader that takes them and are dropped elsewhere.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "platform/Console.h"
#include "platform/PacingClock.h"
#include "platform/ScanCodes.h"
#include "tui/FrameThrottle.h"
#include "tui/KeyBarClicks.h"
#include "tui/Screen.h"

namespace orv {

// The character of Ctrl-Z.
constexpr std::uint8_t kSuspendChar = 0x1A;

enum class CtrlZ { Suspends, IsText };
// Text the terminal pasted: typed into a text field, dropped elsewhere.
enum class Pasted { Dropped, IsText };
// Mouse reports (Key::IsMouse): handed to the caller, or dropped.
enum class Mouse { Dropped, Taken };

class Keyboard {
 public:
  static constexpr std::size_t kTypeAheadKeys = 15;

  Keyboard(Console& console, Screen& screen, FrameThrottle::Clock clock = PacingClockNow)
      : console_(console), screen_(screen), throttle_(std::move(clock)) {}

  // A key for a command is waiting (pasted text is dropped).
  bool KeyWaiting(Mouse mouse = Mouse::Dropped);
  // The next key with its character and scan code.
  Key ReadKeyCodes(CtrlZ ctrlZ = CtrlZ::Suspends, Pasted pasted = Pasted::Dropped, Mouse mouse = Mouse::Dropped);
  // The next key: ordinary keys with scan code 0, then a click.
  Key ReadKeyClick(Mouse mouse = Mouse::Dropped);
  // The key bar row 25 shows now: its text, the scan code of its first key
  // and the labels that are other keys (see KeyBarClicks).
  void ShowsKeyBar(std::string_view text, std::uint8_t firstScan, const std::vector<LabelKey>& others = {}) {
    keyBar_.Shown(text, firstScan, others);
  }
  // The key bar as told, to be told again when a window's own bar goes.
  const KeyBarClicks& keyBar() const { return keyBar_; }
  void ShowsKeyBar(const KeyBarClicks& bar) { keyBar_ = bar; }
  // Reads keys until Enter or Esc, clicks and returns the character. F1
  // meanwhile calls `onHelp`, where there is one, and the wait goes on.
  std::uint8_t WaitEnterOrEsc(const std::function<void()>& onHelp = {});
  void FlushKeyboard();
  // Makes the key the next one read, ahead of keys the terminal still holds,
  // so that fast typing after it keeps its order. A full buffer drops it with
  // a beep.
  void StuffKey(std::uint8_t ch);
  // Shows the screen now. Every wait for a key does this first, so the key
  // always answers the latest frame.
  void Present();
  // Shows the screen unless a frame was shown during the last frame
  // interval: for the progress that long passes draw as they go.
  void PresentThrottled();

 private:
  Console& console_;
  Screen& screen_;
  std::deque<Key> typeAhead_;
  // A key KeyWaiting took from the console to see that it is no Ctrl-Z.
  std::optional<Key> held_;
  KeyBarClicks keyBar_;

  // What a mouse report gives the reader: the key of the bar's label it
  // pressed, the report itself when the reader takes them, or nothing.
  std::optional<Key> FromMouse(const Key& report, Mouse mouse) const;
  FrameThrottle throttle_;
};

// The program's sound effects: the tick after a key press in a dialog, the
// short beep of a refused command or key, the error signal of the error boxes.
enum class SoundKind { Tick = 1, Beep = 2, ErrorSignal = 3 };
void SoundEffect(Console& console, SoundKind kind);

}  // namespace orv

/*
 * Gathers keys from three places, in this order: stuffed keys, the one key KeyWaiting held back,
 * and the console. Ctrl-Z, pasted text and mouse reports are sorted out on the way, so readers get
 * only what they ask for. The screen is shown before the console is read.
 */
#include "tui/Keyboard.h"

#include <utility>

namespace orv {

// The key bar is asked first, so a click on a label is a key even for a reader that takes mouse
// reports.
std::optional<Key> Keyboard::FromMouse(const Key& report, Mouse mouse) const {
  if (const std::optional<Key> barKey = keyBar_.KeyAt(screen_, report.mouse)) return barKey;
  if (mouse == Mouse::Taken) return report;
  return std::nullopt;
}

// Looking at a key takes it off the console, so a usable one is kept in held_ for the next read.
// Keys no reader wants are used up here, so that they don't count as waiting.
bool Keyboard::KeyWaiting(Mouse mouse) {
  if (!typeAhead_.empty() || held_) return true;
  while (console_.KeyWaiting()) {
    const Key k = console_.ReadKey();
    if (k.pasted) continue;
    if (k.IsMouse()) {
      held_ = FromMouse(k, mouse);
      if (held_) return true;
      continue;
    }
    if (k.ch != kSuspendChar) {
      held_ = k;
      return true;
    }
    console_.Suspend();
  }
  return false;
}

Key Keyboard::ReadKeyCodes(CtrlZ ctrlZ, Pasted pasted, Mouse mouse) {
  if (!typeAhead_.empty()) {
    const Key k = typeAhead_.front();
    typeAhead_.pop_front();
    return k;
  }
  for (;;) {
    Present();
    if (held_) {
      const Key k = *std::exchange(held_, std::nullopt);
      // A report held for a reader that takes the mouse is dropped when the next reader does not.
      if (!k.IsMouse() || mouse == Mouse::Taken) return k;
      continue;
    }
    const Key k = console_.ReadKey();
    if (k.IsMouse()) {
      if (const std::optional<Key> taken = FromMouse(k, mouse)) return *taken;
      continue;
    }
    if (k.pasted) {
      // Control characters in pasted text are dropped even for a text field, so a pasted Enter or
      // Ctrl-Z cannot act as a command.
      if (pasted == Pasted::IsText && k.ch >= 0x20 && k.ch != 0x7F) return k;
      continue;
    }
    if (k.ch != kSuspendChar || ctrlZ == CtrlZ::IsText) return k;
    console_.Suspend();
  }
}

Key Keyboard::ReadKeyClick(Mouse mouse) {
  Key k = ReadKeyCodes(CtrlZ::Suspends, Pasted::Dropped, mouse);
  // Clearing the scan code leaves it meaningful only when the character is 0.
  if (k.ch != 0) k.scan = 0;
  console_.Sound(Signal::Click);
  return k;
}

std::uint8_t Keyboard::WaitEnterOrEsc(const std::function<void()>& onHelp) {
  for (;;) {
    const Key k = ReadKeyCodes();
    if (k.ch == 13 || k.ch == 27) {
      SoundEffect(console_, SoundKind::Tick);
      return k.ch;
    }
    if (k.ch == 0 && k.scan == scan::kF1 && onHelp) onHelp();
  }
}

// Empties all three sources; a key left in any of them would answer the next question.
void Keyboard::FlushKeyboard() {
  typeAhead_.clear();
  held_.reset();
  while (console_.KeyWaiting()) console_.ReadKey();
}

void Keyboard::StuffKey(std::uint8_t ch) {
  if (typeAhead_.size() >= kTypeAheadKeys) {
    console_.Sound(Signal::Beep);
    return;
  }
  typeAhead_.push_back(Key{ch, 0});
}

void Keyboard::Present() {
  console_.Present(screen_.frame());
  throttle_.Shown();
}

void Keyboard::PresentThrottled() {
  // A frame skipped here is not made up later by itself; the next Present shows the final state.
  if (throttle_.Due()) Present();
}

void SoundEffect(Console& console, SoundKind kind) {
  switch (kind) {
    case SoundKind::Tick: console.Sound(Signal::Click); break;
    case SoundKind::Beep: console.Sound(Signal::Beep); break;
    case SoundKind::ErrorSignal: console.Sound(Signal::Error); break;
  }
}

}  // namespace orv

#include "tui/Keyboard.h"

namespace orv {

bool Keyboard::KeyWaiting() { return !typeAhead_.empty() || console_.KeyWaiting(); }

Key Keyboard::ReadKeyCodes() {
  if (!typeAhead_.empty()) {
    const Key k = typeAhead_.front();
    typeAhead_.pop_front();
    return k;
  }
  Present();
  return console_.ReadKey();
}

Key Keyboard::ReadKeyClick() {
  Key k = ReadKeyCodes();
  if (k.ch != 0) k.scan = 0;
  console_.Sound(Signal::Click);
  return k;
}

std::uint8_t Keyboard::WaitEnterOrEsc() {
  for (;;) {
    const Key k = ReadKeyCodes();
    if (k.ch == 13 || k.ch == 27) {
      SoundEffect(console_, SoundKind::Tick);
      return k.ch;
    }
  }
}

void Keyboard::FlushKeyboard() {
  typeAhead_.clear();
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

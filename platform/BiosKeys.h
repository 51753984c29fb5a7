#pragma once
// The PC BIOS keyboard codes of keys with modifiers: what a key reads as
// (character and scan code) when Shift, Ctrl or Alt is held. Alt wins over
// Ctrl, Ctrl over Shift, as on the PC.
#include <cstdint>
#include <optional>

#include "platform/Console.h"

namespace orv {

// The keys that are no character of their own.
enum class NamedKey : std::uint8_t {
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Up, Down, Left, Right, Center, Home, End, PageUp, PageDown, Insert, Delete,
  Enter, Tab, Backspace, Escape,
  PadMinus, PadPlus, PadTimes, PadDivide, PadEnter, PadPoint,
  Pad0, Pad1, Pad2, Pad3, Pad4, Pad5, Pad6, Pad7, Pad8, Pad9,
};

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  bool operator==(const Modifiers&) const = default;
};

// Modifiers from an xterm-style parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl,
// 8 Meta), Meta counting as Alt; lock-key bits are ignored.
Modifiers ModifiersFromParameter(int parameter);

// The BIOS code of a named key; empty where the PC has none.
std::optional<Key> BiosKeyOf(NamedKey key, Modifiers mods);

// The BIOS code of an ASCII character typed with modifiers, by its key on a
// US keyboard; empty where the PC has none (Ctrl with most punctuation).
std::optional<Key> BiosKeyOfChar(char32_t ch, Modifiers mods);

}  // namespace orv

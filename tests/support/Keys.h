#pragma once
// Keys for scripts.
#include "platform/Console.h"
#include "tui/Keyboard.h"

namespace orv::test {

inline Key Ext(std::uint8_t scanCode) { return Key{0, scanCode}; }
inline constexpr Key kEscKey{27, scan::kEsc};
inline constexpr Key kEnterKey{13, scan::kEnter};
inline constexpr Key kBackspaceKey{8, 0x0E};
inline constexpr Key kCtrlBackspace{127, 0x0E};  // clears from the cursor to the end
inline constexpr Key kCtrlZKey{kSuspendChar, 0x2C};

// Mouse reports at a cell of the screen.
inline Key MouseAt(MouseAction action, int row, int column, MouseButton button = MouseButton::Left) {
  return MouseInput(MouseReport{.action = action, .button = button, .row = row, .column = column});
}
inline Key LeftPress(int row, int column) { return MouseAt(MouseAction::Press, row, column); }
inline Key LeftRelease(int row, int column) { return MouseAt(MouseAction::Release, row, column); }
inline Key WheelUp(int row, int column) { return MouseAt(MouseAction::WheelUp, row, column); }
inline Key WheelDown(int row, int column) { return MouseAt(MouseAction::WheelDown, row, column); }

}  // namespace orv::test

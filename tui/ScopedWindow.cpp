#include "tui/ScopedWindow.h"

namespace orv {

ScopedWindow ScopedWindow::Plain(WindowStack& stack, const BoxSpec& box) {
  const int entry = stack.depth() + 1;
  stack.OpenWindow(box);
  return ScopedWindow(stack, entry);
}

ScopedWindow ScopedWindow::Padded(WindowStack& stack, const BoxSpec& box) {
  const int entry = stack.depth() + 1;
  stack.OpenPaddedWindow(box);
  return ScopedWindow(stack, entry);
}

void ScopedWindow::Close() {
  if (!open_) return;
  open_ = false;
  // Down to below its own entry; nothing is left when the stack was reset.
  while (stack_.depth() >= entry_) stack_.CloseWindow();
}

}  // namespace orv

#pragma once
// A window open for the length of a scope: opened when made, closed when the
// scope ends, also when an exception leaves it, so that nested menus and
// lists close in the reverse order of opening whatever way they are left.
#include <utility>

#include "tui/WindowStack.h"

namespace orv {

class ScopedWindow {
 public:
  // OpenWindow and OpenPaddedWindow: auto window = ScopedWindow::Padded(stack, box);
  static ScopedWindow Plain(WindowStack& stack, const BoxSpec& box);
  static ScopedWindow Padded(WindowStack& stack, const BoxSpec& box);

  // Moved from a function that opens a window for its caller to hold; the
  // window moved from closes nothing.
  ScopedWindow(ScopedWindow&& other) noexcept
      : stack_(other.stack_), entry_(other.entry_), open_(std::exchange(other.open_, false)) {}
  ScopedWindow(const ScopedWindow&) = delete;
  ScopedWindow& operator=(const ScopedWindow&) = delete;
  ScopedWindow& operator=(ScopedWindow&&) = delete;
  ~ScopedWindow() { Close(); }

  // Closes the window now, with any window a caller left open on top of it;
  // the end of the scope then closes nothing.
  void Close();

 private:
  ScopedWindow(WindowStack& stack, int entry) : stack_(stack), entry_(entry) {}

  WindowStack& stack_;
  int entry_;  // the stack entry of the window (the outer one of a padded window)
  bool open_ = true;
};

}  // namespace orv

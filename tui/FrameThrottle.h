#pragma once
// Paces the frames a long pass shows to about 30 a second: a progress bar
// drawn for every one of tens of thousands of records then costs no more
// terminal output than the eye can follow. The steady clock is given by the
// owner, so that tests set the time instead of waiting for it.
#include <chrono>
#include <functional>
#include <optional>

namespace orv {

class FrameThrottle {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::milliseconds kFrameInterval{33};

  explicit FrameThrottle(Clock clock) : clock_(std::move(clock)) {}

  // True when no frame was shown during the last frame interval.
  bool Due() const { return !lastShown_ || clock_() - *lastShown_ >= kFrameInterval; }
  // Notes that a frame has just been shown.
  void Shown() { lastShown_ = clock_(); }

 private:
  Clock clock_;
  std::optional<std::chrono::steady_clock::time_point> lastShown_;
};

}  // namespace orv

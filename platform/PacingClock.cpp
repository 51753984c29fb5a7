#include "platform/PacingClock.h"

#include <time.h>

namespace orv {

std::chrono::steady_clock::time_point PacingClockNow() {
  timespec ts{};
  // The coarse clock runs with the monotonic clock of steady_clock; without
  // it, the precise one.
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) != 0) return std::chrono::steady_clock::now();
  return std::chrono::steady_clock::time_point(std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec));
}

}  // namespace orv

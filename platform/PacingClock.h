#pragma once
// The steady clock read cheaply, at the resolution of the system's timer
// tick (a few milliseconds): for pacing frames 33 ms apart, where a pass
// asks the time once for every record it reads.
#include <chrono>

namespace orv {

std::chrono::steady_clock::time_point PacingClockNow();

}  // namespace orv

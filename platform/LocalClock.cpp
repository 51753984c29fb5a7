/*
 * Breaks the real-time clock down into local time, with hundredths of a second.
 */
#include "platform/LocalClock.h"

#include <unistd.h>

#include <ctime>

namespace orv {

ClockReading LocalClockNow() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  // tm counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday,
          local.tm_hour,        local.tm_min,     local.tm_sec,  static_cast<int>(ts.tv_nsec / 10'000'000)};
}

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

}  // namespace orv

#pragma once
// Day numbers and the run timer.
#include <cstdint>
#include <string>

#include "platform/Console.h"

namespace orv {

// Days since 1 January 1900 (day 0), as a 16-bit count. A two-digit year
// (year - 1900) gives numbers whose differences are right.
std::uint16_t DayNumber(int day, int month, int year);

// The run timer: the date and time the program started.
class RunTimer {
 public:
  void Start(const ClockReading& now) { start_ = now; }
  // "hh:mm:ss" from the start to now; never negative.
  std::string ElapsedText(const ClockReading& now) const;

 private:
  ClockReading start_{};
};

}  // namespace orv

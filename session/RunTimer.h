#pragma once
// The run timer: the date and time the program started, and the time since.
#include <string>

#include "platform/Console.h"

namespace orv {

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

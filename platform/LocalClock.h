#pragma once
// The wall clock in local time, as the PC's clock reads: the date and time
// the consoles give the program.
#include "platform/Console.h"

namespace orv {

ClockReading LocalClockNow();

// Whether the descriptor is a terminal (orv-maint shows progress only there).
bool IsTerminal(int fd);

}  // namespace orv

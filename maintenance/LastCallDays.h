#pragma once
// Days since a user's last call, read from the record's MM-DD-YY date as the
// record screen reads it (years 80..99 are 19YY, 00..79 are 20YY). The date
// of a last call after today is a mistake of the board or of the clock; the
// two whole-file commands read it each in its own sound way.
#include <cstdint>

#include "data/UserRecord.h"
#include "platform/Console.h"

namespace orv {

// Days since the last call, negative for a last call after today (the sort
// puts such users before today's callers).
std::int16_t DaysSinceLastCall(const UserRecord& user, const ClockReading& today);
// Days since the last call, 0 for a last call after today: such a user has
// never been absent (the pack by days never removes one).
std::int32_t DaysAbsent(const UserRecord& user, const ClockReading& today);

}  // namespace orv

#include "maintenance/LastCallDays.h"

#include <algorithm>

#include "tui/UserFigures.h"

namespace orv {

std::int16_t DaysSinceLastCall(const UserRecord& user, const ClockReading& today) {
  // DaysSinceDate counts in 16 bits: a date after today gives 65536 minus
  // the days, the negative count read as signed.
  return static_cast<std::int16_t>(DaysSinceDate(user.LastDate(), today));
}

std::int32_t DaysAbsent(const UserRecord& user, const ClockReading& today) {
  return std::max<std::int32_t>(0, DaysSinceLastCall(user, today));
}

}  // namespace orv

/*
 * Turns a calendar date into a day count, with years that begin in March so that a leap day comes
 * last.
 */
#include "tui/Dates.h"


namespace orv {

std::uint16_t DayNumber(int d, int m, int y) {
  if (y == 1900 && m < 3) return static_cast<std::uint16_t>(m == 1 ? d - 1 : d + 30);
  if (m > 2) {
    m -= 3;
  } else {
    m += 9;
    y -= 1;
  }
  y -= 1900;
  // 1 March 1900 has become month 0 of year 0: 1 + 0 + 0 + 58 = 59.
  const std::int32_t result = d + (1461 * y) / 4 + (153 * m + 2) / 5 + 58;
  return static_cast<std::uint16_t>(result);
}

}  // namespace orv

#pragma once
// Day numbers.
#include <cstdint>

namespace orv {

// Days since 1 January 1900 (day 0), as a 16-bit count. A two-digit year
// (year - 1900) gives numbers whose differences are right.
std::uint16_t DayNumber(int day, int month, int year);

}  // namespace orv

/*
 * Converts between the board's MM-DD-YY date texts and clock readings, counting days through
 * DayNumber.
 */
#include "screens/RecordDates.h"

#include "tui/Dates.h"
#include "tui/TextHelpers.h"

namespace orv {

// 80 becomes 1980, 79 becomes 2079.
int FullYearOfBoardYear(long twoDigits) {
  return static_cast<int>(twoDigits >= 80 ? 1900 + twoDigits : 2000 + twoDigits);
}

std::int32_t DaysSinceDate(const std::string& date, const ClockReading& today) {
  // The start is tested because substr throws when it begins beyond the end; a missing part is
  // read as an empty text.
  auto pair = [&](std::size_t at) { return StrToLong(at < date.size() ? date.substr(at, 2) : std::string()); };
  const long month = pair(0), day = pair(3), year = pair(6);
  const std::uint16_t then = DayNumber(static_cast<int>(day), static_cast<int>(month), FullYearOfBoardYear(year));
  const std::uint16_t now = DayNumber(today.day, today.month, today.year);
  // Kept to 16 bits: a date one day ahead gives 65535, not -1.
  return static_cast<std::uint16_t>(now - then);
}

std::string TodayDateText(const ClockReading& today) {
  const auto two = [](int n) { return PadLeft(LongToStr(n), 2, '0'); };
  return two(today.month) + "-" + two(today.day) + "-" + two(today.year % 100);
}

}  // namespace orv

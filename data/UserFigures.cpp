/*
 * A user's date text and the clock become day numbers, whose difference is the days since the last
 * call, and two Kb totals become a ratio. The difference wraps in 16 bits; DaysSinceLastCall reads
 * it as signed and DaysAbsent raises negatives to 0.
 */
#include "data/UserFigures.h"

#include <algorithm>
#include <cmath>

#include "data/NumberText.h"

namespace orv {

namespace {

// n / d rounded to the nearest whole number, halves upwards.
long RoundedQuotient(long n, long d) { return (2 * n + d) / (2 * d); }

}  // namespace

std::uint16_t DayNumber(int d, int m, int y) {
  if (y == 1900 && m < 3) return static_cast<std::uint16_t>(m == 1 ? d - 1 : d + 30);
  // The year is counted from March, which puts a leap day at its very end. 1 March 1900 has m = 0
  // and y = 0, giving 1 + 0 + 0 + 58 = 59.
  if (m > 2) {
    m -= 3;
  } else {
    m += 9;
    y -= 1;
  }
  y -= 1900;
  const std::int32_t result = d + (1461 * y) / 4 + (153 * m + 2) / 5 + 58;
  return static_cast<std::uint16_t>(result);
}

int FullYearOfBoardYear(long twoDigits, int todaysYear) {
  const long first = todaysYear - 79L;
  // The remainder can be negative, hence the added 100 and second remainder. In 2024 the window
  // starts at 1945: 45 gives 1945, and 44 gives -1, then 99, so 2044.
  return static_cast<int>(first + (((twoDigits - first) % 100) + 100) % 100);
}

std::int32_t DaysSinceDate(std::string_view date, const ClockReading& today) {
  // A text too short for a pair gives an empty view, as substr would throw past the end.
  auto pair = [&](std::size_t at) { return StrToLong(at < date.size() ? date.substr(at, 2) : std::string_view()); };
  const long month = pair(0), day = pair(3), year = pair(6);
  const std::uint16_t then = DayNumber(static_cast<int>(day), static_cast<int>(month), FullYearOfBoardYear(year, today.year));
  const std::uint16_t now = DayNumber(today.day, today.month, today.year);
  return static_cast<std::uint16_t>(now - then);
}

std::string TodayDateText(const ClockReading& today) {
  const auto two = [](int n) { return PadLeft(LongToStr(n), 2, '0'); };
  return two(today.month) + "-" + two(today.day) + "-" + two(today.year % 100);
}

std::int16_t DaysSinceLastCall(const UserRecord& user, const ClockReading& today) {
  // DaysSinceDate counts in 16 bits: a date after today gives 65536 minus
  // the days, the negative count read as signed.
  return static_cast<std::int16_t>(DaysSinceDate(user.LastDateView(), today));
}

std::int32_t DaysAbsent(const UserRecord& user, const ClockReading& today) {
  return std::max<std::int32_t>(0, DaysSinceLastCall(user, today));
}

RatioParts DownloadUploadParts(std::uint16_t upK, std::uint16_t downK) {
  const long u = upK, d = downK;
  // 300 Kb up and 700 down give 2:1. A zero side is not divided by: the other total stands as it
  // is, and two zeros give 1:0.
  if (d > u) return {u > 0 ? RoundedQuotient(d, u) : d, 1};
  return {1, d > 0 ? RoundedQuotient(u, d) : u};
}

RatioText DownloadUploadRatio(std::uint16_t upK, std::uint16_t downK) {
  const long u = upK, d = downK;
  const auto [a, b] = DownloadUploadParts(upK, downK);
  double p = 100;
  // The share comes from the rounded parts, not the Kb: 2:1 gives 50.
  if (a > b) p = 100.0 * static_cast<double>(b) / static_cast<double>(a);
  else if (a < b) p = 100.0 * static_cast<double>(a) / static_cast<double>(b);
  std::string percent = RightAligned(std::lround(p), 3);
  if (u > d) percent = "100";
  return {LongToStr(a), LongToStr(b), percent};
}

}  // namespace orv

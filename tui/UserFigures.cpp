/*
 * Turns date texts and Kb counts into figures for display. Dates are cut at fixed positions and
 * become day numbers, whose difference is the age in days. The ratio is first reduced to whole
 * parts, and its texts and percent are then built from those parts.
 */
#include "tui/UserFigures.h"

#include <cmath>

#include "tui/Dates.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// n / d rounded to the nearest whole number, halves upwards.
long RoundedQuotient(long n, long d) { return (2 * n + d) / (2 * d); }

}  // namespace

int FullYearOfBoardYear(long twoDigits) {
  return static_cast<int>(twoDigits >= 80 ? 1900 + twoDigits : 2000 + twoDigits);
}

std::int32_t DaysSinceDate(const std::string& date, const ClockReading& today) {
  // A text too short for a field yields an empty string here, where substr past the end would
  // throw.
  auto pair = [&](std::size_t at) { return StrToLong(at < date.size() ? date.substr(at, 2) : std::string()); };
  const long month = pair(0), day = pair(3), year = pair(6);
  const std::uint16_t then = DayNumber(static_cast<int>(day), static_cast<int>(month), FullYearOfBoardYear(year));
  const std::uint16_t now = DayNumber(today.day, today.month, today.year);
  return static_cast<std::uint16_t>(now - then);
}

std::string TodayDateText(const ClockReading& today) {
  const auto two = [](int n) { return PadLeft(LongToStr(n), 2, '0'); };
  return two(today.month) + "-" + two(today.day) + "-" + two(today.year % 100);
}

RatioParts DownloadUploadParts(std::uint16_t upK, std::uint16_t downK) {
  const long u = upK, d = downK;
  if (d > u) return {u > 0 ? RoundedQuotient(d, u) : d, 1};
  return {1, d > 0 ? RoundedQuotient(u, d) : u};
}

RatioText DownloadUploadRatio(std::uint16_t upK, std::uint16_t downK) {
  const long u = upK, d = downK;
  const auto [a, b] = DownloadUploadParts(upK, downK);
  // The share uses the rounded parts, not the Kb: 100 up and 250 down give 3:1 and so 33, not 40.
  // With both at zero the parts are 1:0 and the share is 0.
  double p = 100;
  if (a > b) p = 100.0 * static_cast<double>(b) / static_cast<double>(a);
  else if (a < b) p = 100.0 * static_cast<double>(a) / static_cast<double>(b);
  std::string percent = RightAligned(std::lround(p), 3);
  if (u > d) percent = "100";
  return {LongToStr(a), LongToStr(b), percent};
}

}  // namespace orv

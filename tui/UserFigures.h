#pragma once
// Figures the screens and the reports derive from a user's fields: the
// board's dates (MM-DD-YY texts with a two-digit year; years 80..99 are read
// as 19YY and 00..79 as 20YY, so boards running today count right) and the
// download:upload ratio.
#include <cstdint>
#include <string>

#include "platform/Console.h"

namespace orv {

// Days from the date to today, in 16-bit unsigned arithmetic: a date after
// today gives 65536 minus the days.
std::int32_t DaysSinceDate(const std::string& date, const ClockReading& today);
// Today as MM-DD-YY, the year as two digits (year mod 100).
std::string TodayDateText(const ClockReading& today);
// The full year of a two-digit board year.
int FullYearOfBoardYear(long twoDigits);

// The download:upload ratio of the uploaded and downloaded Kb as left:right,
// one side 1 and the other the rounded quotient.
struct RatioParts {
  long left, right;
};
RatioParts DownloadUploadParts(std::uint16_t upK, std::uint16_t downK);

// The same as texts, with the share of the smaller side in percent.
struct RatioText {
  std::string left, right, percent;
};
RatioText DownloadUploadRatio(std::uint16_t upK, std::uint16_t downK);

}  // namespace orv

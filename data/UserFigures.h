#pragma once
// Figures the screens and the reports derive from a user's fields: the
// board's dates (MM-DD-YY texts with a two-digit year, read as the year
// within today's year - 79 .. today's year + 20, a window that moves with the
// clock) and the download:upload ratio.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/UserRecord.h"
#include "platform/Console.h"

namespace orv {

// Days since 1 January 1900 (day 0), as a 16-bit count. A two-digit year
// (year - 1900) gives numbers whose differences are right.
std::uint16_t DayNumber(int day, int month, int year);

// Days from the date to today, in 16-bit unsigned arithmetic: a date after
// today gives 65536 minus the days.
std::int32_t DaysSinceDate(std::string_view date, const ClockReading& today);
// Today as MM-DD-YY, the year as two digits (year mod 100).
std::string TodayDateText(const ClockReading& today);
// The full year of a two-digit board year: the one of today's year - 79 ..
// today's year + 20 that ends in those digits.
int FullYearOfBoardYear(long twoDigits, int todaysYear);

// Days since a user's last call, read from the record's date as the record
// screen reads it. A last call after today is a mistake of the board or of
// the clock; the two whole-file commands read it each in its own sound way.
// Negative for a last call after today (the sort puts such users before
// today's callers).
std::int16_t DaysSinceLastCall(const UserRecord& user, const ClockReading& today);
// The same, 0 for a last call after today: such a user has
// never been absent (the pack by days never removes one).
std::int32_t DaysAbsent(const UserRecord& user, const ClockReading& today);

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

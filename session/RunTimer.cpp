#include "session/RunTimer.h"

namespace orv {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int MonthLength(int m, int y) {
  static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kLengths[(m - 1 + 12) % 12];
}

void NextDay(ClockReading& d) {
  if (++d.day > MonthLength(d.month, d.year)) {
    d.day = 1;
    if (++d.month > 12) {
      d.month = 1;
      ++d.year;
    }
  }
  d.dayOfWeek = (d.dayOfWeek + 1) % 7;
}

void PreviousDay(ClockReading& d) {
  if (--d.day < 1) {
    if (--d.month < 1) {
      d.month = 12;
      --d.year;
    }
    d.day = MonthLength(d.month, d.year);
  }
  d.dayOfWeek = (d.dayOfWeek + 6) % 7;
}

long OrdinalKey(const ClockReading& d) {
  static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  return d.year * 1000L + kBefore[(d.month - 1 + 12) % 12] + (IsLeap(d.year) && d.month > 2 ? 1 : 0) + d.day;
}

}  // namespace

std::string RunTimer::ElapsedText(const ClockReading& nowReading) const {
  ClockReading now = nowReading;
  ClockReading start = start_;
  // Time of day, borrowing from the next larger unit and, for hours, the day.
  long hundredths = now.hundredths - start.hundredths;
  long seconds = now.second - start.second;
  long minutes = now.minute - start.minute;
  long hours = now.hour - start.hour;
  if (hundredths < 0) {
    hundredths += 100;
    --seconds;
  }
  if (seconds < 0) {
    seconds += 60;
    --minutes;
  }
  if (minutes < 0) {
    minutes += 60;
    --hours;
  }
  if (hours < 0) {
    hours += 24;
    PreviousDay(now);
  }
  // Whole days: step the start forward until it meets today. A clock set back
  // before the start never meets it, and counts as no time at all.
  if (OrdinalKey(start) > OrdinalKey(now)) return "00:00:00";
  while (OrdinalKey(start) != OrdinalKey(now)) {
    hours += 24;
    NextDay(start);
  }
  const auto two = [](long n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); };
  return two(hours) + ":" + two(minutes) + ":" + two(seconds);
}

}  // namespace orv

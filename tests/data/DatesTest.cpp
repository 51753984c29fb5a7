/*
 * Checks the arithmetic on dates and times with fixed clock readings, so the results do not depend
 * on the day of the run. Day numbers, elapsed time, the wording of a usage time and the two-digit
 * years of board dates are covered by tables of input and expected output. The date tests also
 * feed the text made by TodayDateText back into DaysSinceDate.
 */
#include "data/UserFigures.h"

#include <gtest/gtest.h>

#include "session/RunTimer.h"
#include "shell/StartUp.h"

namespace orv {
namespace {

// Days are counted from 1 January 1900 as 0, and 1900 has no 29 February, so 28 February is 58 and
// 1 March is 59. The result has 16 bits: 31 December 2079 is day 65743, which wraps to 65743 -
// 65536 = 207.
TEST(Dates, DayNumberExamples) {
  struct Case {
    int d, m, y;
    std::uint16_t expected;
  } cases[] = {{1, 1, 1900, 0},     {28, 2, 1900, 58}, {1, 3, 1900, 59}, {1, 1, 1901, 365},
               {1, 1, 1990, 32872}, {29, 2, 2000, 36583}, {31, 12, 2079, 207}};
  for (const auto& c : cases) EXPECT_EQ(DayNumber(c.d, c.m, c.y), c.expected) << c.d << "." << c.m << "." << c.y;
}

ClockReading At(int y, int mo, int d, int h, int mi, int s, int hs = 0) { return {y, mo, d, 0, h, mi, s, hs}; }

// Hours run on past 24 instead of turning into days, as in 49:00:00, and a clock set back gives
// zero. The same two dates give 48 hours in 2000 but 24 in 1900, which has no leap day.
TEST(Dates, ElapsedTextAcrossMidnightDaysAndLeapYears) {
  struct Case {
    ClockReading start, now;
    const char* expected;
  } cases[] = {
      {At(2026, 1, 1, 23, 59, 50), At(2026, 1, 2, 0, 0, 10), "00:00:20"},
      {At(2026, 3, 10, 8, 0, 0), At(2026, 3, 12, 9, 0, 0), "49:00:00"},
      {At(2000, 2, 28, 10, 0, 0), At(2000, 3, 1, 10, 0, 0), "48:00:00"},
      {At(1900, 2, 28, 10, 0, 0), At(1900, 3, 1, 10, 0, 0), "24:00:00"},
      {At(2026, 5, 5, 10, 0, 0, 50), At(2026, 5, 5, 15, 3, 9, 60), "05:03:09"},
      {At(2026, 1, 1, 0, 0, 0), At(2026, 1, 6, 3, 0, 0), "123:00:00"},
      {At(2026, 5, 5, 10, 0, 0), At(2026, 5, 4, 10, 0, 0), "00:00:00"},  // clock set back
      {At(2026, 5, 5, 10, 0, 0), At(2026, 5, 5, 9, 0, 0), "00:00:00"},
  };
  for (const auto& c : cases) {
    RunTimer t;
    t.Start(c.start);
    EXPECT_EQ(t.ElapsedText(c.now), c.expected);
  }
}

// Parts that are zero are left out unless the whole time is zero, and a part of 1 is written in
// the singular.
TEST(Dates, UsageTimeText) {
  EXPECT_EQ(UsageTimeText("00:00:00"), "0 seconds");
  EXPECT_EQ(UsageTimeText("00:01:01"), "1 minute & 1 second");
  EXPECT_EQ(UsageTimeText("01:00:05"), "1 hour, 5 seconds");
  EXPECT_EQ(UsageTimeText("02:10:30"), "2 hours, 10 minutes & 30 secon");  // cut at 30
  EXPECT_EQ(UsageTimeText("01:01:01"), "1 hour, 1 minute & 1 second");
  EXPECT_EQ(UsageTimeText("12:34:56"), "12 hours, 34 minutes & 56 seco");
}

TEST(Dates, BoardDatesAfter1999) {
  const ClockReading today = At(2026, 12, 20, 12, 0, 0);
  EXPECT_EQ(TodayDateText(today), "12-20-26");
  EXPECT_EQ(TodayDateText(At(2005, 3, 7, 0, 0, 0)), "03-07-05");
  EXPECT_EQ(DaysSinceDate("12-20-26", today), 0);
  EXPECT_EQ(DaysSinceDate("12-19-26", today), 1);
  EXPECT_EQ(DaysSinceDate("12-20-25", today), 365);
  EXPECT_EQ(DaysSinceDate("01-01-90", At(1990, 1, 2, 0, 0, 0)), 1);
  // One day ahead is a difference of -1, which reads 65535 as an unsigned 16-bit number.
  EXPECT_EQ(DaysSinceDate("12-21-26", today), 65535);  // a date after today
  EXPECT_EQ(DaysSinceDate(TodayDateText(today), today), 0);
}

// A two-digit year is the one within today's year - 79 .. + 20.
TEST(Dates, BoardYearsInAWindowThatMovesWithTheClock) {
  // With today in 2026 the window is 1947 to 2046, so 47 gives 1947 and 46 gives 2046. In 2080 it
  // is 2001 to 2100, so 0 gives 2100. A negative year is brought into range first: -5 counts as 95
  // and gives 1995.
  const struct {
    long twoDigits;
    int today, full;
  } cases[] = {
      {79, 2026, 1979}, {80, 2026, 1980}, {47, 2026, 1947}, {46, 2026, 2046}, {0, 2026, 2000},
      {99, 2026, 1999}, {79, 2080, 2079}, {80, 2080, 2080}, {0, 2080, 2100}, {1, 2080, 2001},
      {80, 1980, 1980}, {0, 1980, 2000}, {1, 1980, 1901}, {-5, 2026, 1995},
  };
  for (const auto& c : cases) EXPECT_EQ(FullYearOfBoardYear(c.twoDigits, c.today), c.full) << c.twoDigits;
  EXPECT_EQ(DaysSinceDate("01-01-80", At(1980, 1, 2, 0, 0, 0)), 1);
  EXPECT_EQ(DaysSinceDate("12-31-79", At(2080, 1, 1, 0, 0, 0)), 1);
  EXPECT_EQ(DaysSinceDate("01-02-80", At(2080, 1, 3, 0, 0, 0)), 1);  // added in 2080, not 1980
}

}  // namespace
}  // namespace orv

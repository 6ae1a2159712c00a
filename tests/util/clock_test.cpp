/*
 * Checks calendar arithmetic on LocalDateTime and the clock that tests can set by hand. Dates are
 * formatted, parsed, moved by days and turned into seconds and back, mostly from tables that sit
 * on month, year and leap day borders. ManualClock builds on the same type: once it has been fixed
 * to a date, Advance moves that date forward.
 */
#include "runtime/clock.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

LocalDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  LocalDateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

TEST(Clock, FormatTokens) {
  struct Case {
    LocalDateTime time;
    const char* pattern;
    const char* expected;
  };
  // Years are padded or cut to the width of their token, so 987 gives "0987" and 2000 gives "00".
  // Single letters and brackets are not tokens and come out as written.
  const Case cases[] = {
      {At(2026, 3, 7), "MM/dd/yyyy", "03/07/2026"},
      {At(2026, 3, 7), "yy-MM-dd", "26-03-07"},
      {At(2005, 12, 31, 23, 5, 9), "yyyy-MM-dd HH:mm:ss", "2005-12-31 23:05:09"},
      {At(2000, 1, 2), "yy", "00"},
      {At(987, 1, 2), "yyyy", "0987"},
      {At(2024, 2, 29), "d M y [dd]", "d M y [29]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.time.Format(c.pattern), c.expected) << c.pattern;
}

TEST(Clock, ParseDate) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The shape is strict: four, two and two digits with dashes and nothing after them. The day must
  // exist as well: 1900 divides by 100 but not by 400 and has no 29 February, while 2000 has one.
  const Case cases[] = {
      {"2026-03-07", true},  {"2024-02-29", true},  {"2000-02-29", true},  {"2023-02-29", false},
      {"1900-02-29", false}, {"2026-04-31", false}, {"2026-12-31", true},  {"2026-13-01", false},
      {"2026-00-10", false}, {"2026-01-00", false}, {"2026-1-07", false},  {"2026/03/07", false},
      {"2026-03-07 ", false}, {"", false},          {"20a6-03-07", false}, {"+026-03-07", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalDateTime::ParseDate(c.text).has_value(), c.valid) << c.text;
  EXPECT_EQ(LocalDateTime::ParseDate("2024-02-29"), At(2024, 2, 29));
}

TEST(Clock, AddDaysCrossesMonthsYearsAndLeapDays) {
  struct Case {
    LocalDateTime from;
    int days;
    LocalDateTime expected;
  };
  // 2024 is a leap year, so 366 days lead from one 1 January to the next. The time of day is
  // carried over unchanged.
  const Case cases[] = {
      {At(2026, 1, 31), 1, At(2026, 2, 1)},   {At(2024, 2, 28), 1, At(2024, 2, 29)},
      {At(2023, 2, 28), 1, At(2023, 3, 1)},   {At(2025, 12, 31), 1, At(2026, 1, 1)},
      {At(2026, 1, 1), -1, At(2025, 12, 31)}, {At(2024, 3, 1), -1, At(2024, 2, 29)},
      {At(2024, 1, 1), 366, At(2025, 1, 1)},  {At(1970, 1, 1), -1, At(1969, 12, 31)},
      {At(2026, 3, 7, 13, 4, 5), 7, At(2026, 3, 14, 13, 4, 5)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.from.AddDays(c.days), c.expected) << c.from.Format("yyyy-MM-dd");
}

TEST(Clock, SecondsAndWeekdays) {
  EXPECT_EQ(At(1970, 1, 1).ToSeconds(), 0);
  // 11017 days of 86400 s make 951868800, and 01:02:03 adds 3723.
  EXPECT_EQ(At(2000, 3, 1, 1, 2, 3).ToSeconds(), 951872523);
  EXPECT_EQ(LocalDateTime::FromSeconds(-1), At(1969, 12, 31, 23, 59, 59));
  // Sunday is 0, so the Thursday on which the count of seconds starts is 4. Days before it must
  // not give negative weekdays.
  EXPECT_EQ(At(1970, 1, 1).DayOfWeek(), 4);
  EXPECT_EQ(At(2026, 3, 8).DayOfWeek(), 0);
  EXPECT_EQ(At(1969, 12, 28).DayOfWeek(), 0);
}

TEST(Clock, FixedClockAdvancesInWholeSeconds) {
  ManualClock clock;
  EXPECT_FALSE(clock.isFixed());
  clock.Advance(100);  // an unfixed clock ignores the frame loop
  clock.SetFixed(At(2026, 3, 7, 23, 59, 58));
  EXPECT_EQ(clock.Now(), At(2026, 3, 7, 23, 59, 58));
  // Parts of a second add up: 0.6 shows nothing yet, 1.2 is one second, and 2.2 is two, which
  // carries 23:59:58 over midnight.
  clock.Advance(0.6);
  EXPECT_EQ(clock.Now(), At(2026, 3, 7, 23, 59, 58));
  clock.Advance(0.6);
  clock.Advance(1.0);
  EXPECT_EQ(clock.Now(), At(2026, 3, 8, 0, 0, 0));
  // A negative step is ignored, so the clock does not run backwards.
  clock.Advance(-50);
  EXPECT_EQ(clock.Now(), At(2026, 3, 8, 0, 0, 0));
}

}  // namespace
}  // namespace mg

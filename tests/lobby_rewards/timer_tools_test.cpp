/*
 * Checks the time helpers in two groups: functions of texts and stamps run as plain tests, while
 * those that need the clock, the local zone or the frame loop use a fixture with an engine and a
 * fixed date. Several tests also pin the logged texts. The zone is a process-wide setting, so the
 * fixture puts it back after each test.
 */
#include "lobby/rewards/timer_tools.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "runtime/log.h"
#include "tests/lobby_rewards/rewards_fixture.h"

namespace mg::test {
namespace {

TEST(TimerIntToString, FormatsCountDowns) {
  struct Case {
    int time;
    bool showHour;
    const char* text;
  };
  // 3725 is 1 h 2 min 5 s; without the hour field the minutes run on past 59 to 62:05. Hours
  // likewise grow beyond two digits, and a negative time shows as zero.
  const Case cases[] = {
      {9, false, "00:09"},        {36000, true, "10:00:00"}, {599, false, "09:59"},
      {3725, true, "01:02:05"},   {3725, false, "62:05"},    {0, true, "00:00:00"},
      {360000, true, "100:00:00"}, {-5, false, "00:00"},     {59, true, "00:00:59"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimerTools::TimerIntToString(c.time, c.showHour), c.text) << c.time << " " << c.showHour;
}

TEST(IsOneDay, ComparesTheCalendarDayOfTwoTexts) {
  struct Case {
    const char* first;
    const char* second;
    bool same;
  };
  // Year-first and month-first texts are read, and a two-digit 26 means 2026. A text that is no
  // valid date or time matches nothing, so 25:00 spoils an otherwise equal day.
  const Case cases[] = {
      {"2026/03/07 00:01", "2026/03/07 23:59", true},
      {"2026/03/07 23:59", "2026/03/08 00:01", false},
      {"03/07/2026", "2026-03-07", true},
      {"26-03-07", "2026/03/07 08:30:15", true},
      {"2025-03-07", "2026-03-07", false},
      {"2026-02-30", "2026-02-28", false},  // no such day
      {"", "2026-03-07", false},
      {"yesterday", "today", false},
      {"2026-03-07 25:00", "2026-03-07", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TimerTools::IsOneDay(c.first, c.second), c.same) << c.first << " | " << c.second;
}

TEST(IsOneDay, LogsBothDatesAndTheirDays) {
  LogCapture log;
  TimerTools::IsOneDay("2026/03/07 23:59", "2026/03/08 00:01");
  EXPECT_TRUE(log.Contains("2026/03/07 23:59:00..2026/03/08 00:01:00---7..8"));
  log.Clear();
  TimerTools::IsOneDay("not a date", "2026/03/08");
  EXPECT_TRUE(log.ContainsError("timer: IsOneDay cannot read \"not a date\""));
}

TEST(SecondInterval, IsTheDifferenceThroughAFloat) {
  EXPECT_EQ(TimerTools::GetSecondInterval(100, 93), 7);
  EXPECT_EQ(TimerTools::GetSecondInterval(93, 100), -7);
  // A float holds 24 significant bits, so 2^24 + 1 rounds to 2^24; 2^40 exceeds an int and is held
  // at INT_MAX.
  EXPECT_EQ(TimerTools::GetSecondInterval((int64_t{1} << 24) + 1, 0), 1 << 24);
  EXPECT_EQ(TimerTools::GetSecondInterval(int64_t{1} << 40, 0), INT_MAX);
}

TEST(SecondInterval, StampsAtTheEndsOfTheRangeDoNotOverflow) {
  EXPECT_EQ(TimerTools::GetSecondInterval(INT64_MAX, INT64_MIN), INT_MAX);
  EXPECT_EQ(TimerTools::GetSecondInterval(INT64_MIN, INT64_MAX), INT_MIN);
  // The subtraction must come before the float: on their own both stamps would round to 2^63 and
  // give 0 instead of 5.
  EXPECT_EQ(TimerTools::GetSecondInterval(INT64_MAX, INT64_MAX - 5), 5);
}

class TimerClock : public RewardsTest {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // An unset TZ is kept apart from an empty one, so teardown can unset it again.
    savedTz = tz ? std::optional<std::string>(tz) : std::nullopt;
  }
  void TearDown() override {
    if (savedTz) setenv("TZ", savedTz->c_str(), 1);
    else unsetenv("TZ");
    tzset();
    RewardsTest::TearDown();
  }
  void UseZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }
  std::optional<std::string> savedTz;
};

TEST_F(TimerClock, UnixSecondsFollowTheInjectedClockAndTheLocalZone) {
  UseZone("UTC");
  SetToday("2026-03-07", 0, 0);
  EXPECT_EQ(TimerTools::GetNowTime(), 1772841600);
  // With one argument the interval runs from the stamp to the clock's now.
  EXPECT_EQ(TimerTools::GetSecondInterval(1772841600 - 90), 90);
  UseZone("CST-8");  // eight hours east of Greenwich, no summer time
  // Midnight in this zone comes 28800 s before midnight UTC, so the same fixed local date gives a
  // smaller stamp.
  EXPECT_EQ(TimerTools::GetNowTime(), 1772841600 - 8 * 3600);
  LogCapture log;
  EXPECT_EQ(TimerTools::UnixToDateTime(1772841600), "2026/03/07 08:00:00:0000");
  EXPECT_TRUE(log.Contains("2026/03/07 08:00:00:0000"));
  LocalDateTime t{2026, 12, 31, 23, 59, 58};
  EXPECT_EQ(TimerTools::UnixToDateTime(TimerTools::DateTimeToUnix(t)), "2026/12/31 23:59:58:0000");
}

TEST_F(TimerClock, UnixToDateTimeOfAStampOffTheCalendarIsClampedAndLogged) {
  UseZone("CST-8");
  LogCapture log;
  EXPECT_EQ(TimerTools::UnixToDateTime(INT64_MAX), "9999/12/31 23:59:59:0000");
  EXPECT_EQ(TimerTools::UnixToDateTime(INT64_MIN), "0001/01/01 00:00:00:0000");
  EXPECT_TRUE(log.ContainsError("timer: UnixToDateTime"));
}

class Probe : public Component {};

TEST_F(TimerClock, ScheduleRunsTheTaskOnceAfterTheDelayOnItsComponent) {
  Probe* probe = GameObject::Create("probe")->AddComponent<Probe>();
  Probe* gone = GameObject::Create("gone")->AddComponent<Probe>();
  int runs = 0, goneRuns = 0;
  TimerTools::Schedule(gone, 0.25f, [&] { ++goneRuns; });
  TimerTools::Schedule(probe, 0.5f, [&] { ++runs; });
  // The shared reference holds the component of the latest call.
  EXPECT_EQ(TimerTools::behaviour.Get(), probe);
  Destroy(gone->gameObject());
  // Frames last 1/60 s, so the 0.25 s of the destroyed component have passed here while the
  // probe's 0.5 s have not; six more frames reach 0.55 s.
  Frames(27);  // 0.45 s
  EXPECT_EQ(runs, 0);
  Frames(6);
  EXPECT_EQ(runs, 1);
  Frames(60);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(goneRuns, 0);

  LogCapture log;
  TimerTools::Schedule(nullptr, 0, [&] { ++runs; });
  EXPECT_TRUE(log.ContainsError("timer: Schedule needs a component"));
}

TEST_F(TimerClock, ATaskScheduledOnAnInactiveComponentIsReportedNotSilentlyLost) {
  Probe* probe = GameObject::Create("asleep")->AddComponent<Probe>();
  probe->gameObject()->SetActive(false);
  LogCapture log;
  TimerTools::Schedule(probe, 0.1f, [] {});
  EXPECT_TRUE(log.ContainsError("timer: Schedule cannot run a task on the inactive \"asleep\""));
}

}  // namespace
}  // namespace mg::test

#pragma once
// An engine with a fixed "today" and a fresh data folder, for the reward rules.
#include <string>

#include "runtime/clock.h"
#include "runtime/engine.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {

class RewardsTest : public EngineTest {
 protected:
  RewardsTest() { SetToday("2026-03-07"); }

  // "YYYY-MM-DD", optionally at a time of day.
  void SetToday(const std::string& date, int hour = 12, int minute = 0) {
    auto day = LocalDateTime::ParseDate(date);
    ASSERT_TRUE(day) << date;
    day->hour = hour;
    day->minute = minute;
    engine.clock().SetFixed(*day);
  }
  int Coins() const { return PlayerPrefs::GetInt("num_coins", 0); }
};

}  // namespace mg::test

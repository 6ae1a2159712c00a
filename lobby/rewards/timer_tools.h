#pragma once
// Delayed tasks and conversions between local time, Unix seconds and display text. Every
// "now" comes from the runtime's one injectable clock, so `--date` and tests move it too.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/clock.h"
#include "runtime/object.h"
#include "runtime/routine.h"

namespace mg {

class Component;

class TimerTools {
 public:
  using Task = std::function<void()>;

  // The component on which the last scheduled task runs; empty once it is gone.
  static Ref<Component> behaviour;

  // Runs task once after delay seconds of scaled time, as a routine of _behaviour (so it
  // ends with that component).
  static void Schedule(Component* _behaviour, float delay, Task task);

  // Local now of the runtime's clock.
  static LocalDateTime Now();
  static int64_t GetNowTime();
  static int GetSecondInterval(int64_t timestapMin);
  static int GetSecondInterval(int64_t timestapMax, int64_t timestapMin);

  // "HH:MM:SS" with showHour, else "MM:SS" with the minutes not wrapped at an hour.
  static std::string TimerIntToString(int time, bool showHour);

  // Same calendar day of two date texts ("2026-03-07", "2026/03/07 23:59", "03/07/2026",
  // "26-03-07"); a text that is no date answers false with a logged error.
  static bool IsOneDay(std::string_view DateTime1, std::string_view DateTime2);
  static std::optional<LocalDateTime> ParseDateTime(std::string_view text);

  static int64_t DateTimeToUnix(const LocalDateTime& dateTime);
  // "yyyy/MM/dd HH:mm:ss:ffff" in local time; also logged.
  static std::string UnixToDateTime(int64_t unixTimeStamp);

 private:
  static Routine RunAfter(float delay, Task task);
  // Seconds that 1970-01-01 00:00 UTC reads as on the local clock.
  static int64_t LocalEpochSeconds();
};

}  // namespace mg

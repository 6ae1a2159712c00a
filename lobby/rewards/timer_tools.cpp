/*
 * Converts between LocalDateTime values, Unix seconds and text, and runs delayed tasks as
 * coroutines. Date texts are split at separators, read digit by digit and then checked by
 * LocalDateTime's own parser; IsOneDay compares two such results. Unix conversions in both
 * directions go through LocalEpochSeconds, so within the calendar one undoes the other. The shared
 * state is behaviour, which Schedule overwrites with each component it is given.
 */
#include "lobby/rewards/timer_tools.h"

#include <climits>
#include <cmath>
#include <ctime>
#include <vector>

#include "runtime/component.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"

namespace mg {

Ref<Component> TimerTools::behaviour;

namespace {

// Splits text at any of the separators; empty parts are kept so that "1//2" is refused.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    // The step one past the end closes the last part, so "26-03-07" gives three parts and an empty
    // text gives one empty part. The parts are views into text, which must outlive them.
    if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// 1 to maxDigits decimal digits.
std::optional<int> Number(std::string_view text, size_t maxDigits) {
  // The length limit also keeps the sum below from overflowing int: the longest run asked for here
  // is 7 digits, at most 9999999.
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string Trim(std::string_view text) {
  size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  size_t e = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(b, e - b + 1));
}

// Picks the field order from where the four-digit year stands: "2026-03-07" is year first,
// "03/07/2026" month first. With two-digit years a dash decides, so "26-03-07" and "03/07/26" both
// give 7 March 2026. out is written only on success, and its time fields are left alone.
bool ParseDatePart(std::string_view text, LocalDateTime& out) {
  auto parts = Split(text, "-/.");
  if (parts.size() != 3) return false;
  std::optional<int> year, month, day;
  if (parts[0].size() == 4) {
    year = Number(parts[0], 4), month = Number(parts[1], 2), day = Number(parts[2], 2);
  } else if (parts[2].size() == 4) {
    month = Number(parts[0], 2), day = Number(parts[1], 2), year = Number(parts[2], 4);
  } else if (text.find('-') != std::string_view::npos) {
    // The welfare and login days are stored as "yy-MM-dd".
    year = Number(parts[0], 2), month = Number(parts[1], 2), day = Number(parts[2], 2);
    if (year) *year += 2000;
  } else {
    month = Number(parts[0], 2), day = Number(parts[1], 2), year = Number(parts[2], 2);
    if (year) *year += 2000;
  }
  if (!year || !month || !day) return false;
  LocalDateTime probe;
  probe.year = *year, probe.month = *month, probe.day = *day;
  // Number checks digits but not calendar ranges, so LocalDateTime's parser has the last word on
  // the date.
  auto valid = LocalDateTime::ParseDate(probe.Format("yyyy-MM-dd"));
  if (!valid) return false;
  out.year = valid->year, out.month = valid->month, out.day = valid->day;
  return true;
}

bool ParseTimePart(std::string_view text, LocalDateTime& out) {
  // Fractions after the seconds (":ffff" or ".fff") are read over and dropped.
  auto parts = Split(text, ":.");
  if (parts.size() < 2 || parts.size() > 4) return false;
  auto hour = Number(parts[0], 2), minute = Number(parts[1], 2);
  // A text without seconds, such as "23:59", reads as second 0; a fourth part must still be 1 to 7
  // digits, though its value is not used.
  auto second = parts.size() >= 3 ? Number(parts[2], 2) : std::optional<int>(0);
  if (parts.size() == 4 && !Number(parts[3], 7)) return false;
  if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) return false;
  out.hour = *hour, out.minute = *minute, out.second = *second;
  return true;
}

}  // namespace

void TimerTools::Schedule(Component* _behaviour, float delay, Task task) {
  if (!_behaviour) {
    LogError("timer: Schedule needs a component to run on; the task is dropped");
    return;
  }
  behaviour = _behaviour;
  if (!_behaviour->StartCoroutine(RunAfter(delay, std::move(task))))
    LogError("timer: Schedule cannot run a task on the inactive \"" + _behaviour->gameObject()->name + "\"; the task is dropped");
}

// task is taken by value so that the coroutine frame owns it through the wait; a reference could
// dangle once Schedule has returned.
Routine TimerTools::RunAfter(float delay, Task task) {
  co_await WaitForSeconds{delay};
  if (task) task();
}

LocalDateTime TimerTools::Now() {
  // Without a current engine a default ManualClock answers, so callers get a date either way.
  if (Engine* engine = Engine::TryCurrent()) return engine->clock().Now();
  return ManualClock{}.Now();
}

// Finds the offset by reading time zero as local time: at UTC+8 that is 08:00 on 1970-01-01, 28800
// seconds more than in UTC.
int64_t TimerTools::LocalEpochSeconds() {
  const std::time_t epoch = 0;
  std::tm local{};
  if (localtime_r(&epoch, &local) == nullptr) return 0;
  LocalDateTime t;
  t.year = local.tm_year + 1900, t.month = local.tm_mon + 1, t.day = local.tm_mday;
  t.hour = local.tm_hour, t.minute = local.tm_min, t.second = local.tm_sec;
  return t.ToSeconds();
}

int64_t TimerTools::DateTimeToUnix(const LocalDateTime& dateTime) {
  return dateTime.ToSeconds() - LocalEpochSeconds();
}

int64_t TimerTools::GetNowTime() { return DateTimeToUnix(Now()); }

std::string TimerTools::UnixToDateTime(int64_t unixTimeStamp) {
  // The text has four year digits: stamps before 0001 or after 9999 show the nearest end.
  const int64_t first = LocalDateTime{1, 1, 1, 0, 0, 0}.ToSeconds();
  const int64_t last = LocalDateTime{9999, 12, 31, 23, 59, 59}.ToSeconds();
  const int64_t epoch = LocalEpochSeconds();
  int64_t local = 0;
  // The addition is checked because a stamp near the int64_t limits would overflow; the sign of
  // the stamp then tells which end of the calendar to show.
  if (__builtin_add_overflow(unixTimeStamp, epoch, &local) || local < first || local > last) {
    LogError("timer: UnixToDateTime of " + std::to_string(unixTimeStamp) + " is off the calendar");
    local = unixTimeStamp < 0 ? first : last;
  }
  // Whole seconds carry no fraction; the four digits stay for the format's sake.
  std::string text = LocalDateTime::FromSeconds(local).Format("yyyy/MM/dd HH:mm:ss") + ":0000";
  Log(text);
  return text;
}

int TimerTools::GetSecondInterval(int64_t timestapMin) { return GetSecondInterval(GetNowTime(), timestapMin); }

int TimerTools::GetSecondInterval(int64_t timestapMax, int64_t timestapMin) {
  int64_t span = 0;
  // An overflowing difference is answered from the order of the operands, since span then holds a
  // wrapped value.
  if (__builtin_sub_overflow(timestapMax, timestapMin, &span)) return timestapMax > timestapMin ? INT_MAX : INT_MIN;
  // Through a float on purpose: callers were written against its rounding (ties to even),
  // so long spans lose precision beyond 2^24 seconds.
  const float difference = static_cast<float>(span);
  const float rounded = std::nearbyint(difference);
  // INT_MAX becomes 2147483648 as a float, one more than an int holds, so the test uses >= to keep
  // that value away from the cast.
  if (rounded >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (rounded <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(rounded);
}

std::string TimerTools::TimerIntToString(int time, bool showHour) {
  // A count-down that overshoots shows zero rather than minus signs inside the digits.
  if (time < 0) time = 0;
  auto two = [](int v) {
    std::string digits = std::to_string(v);
    if (v < 10) digits.insert(digits.begin(), '0');
    return digits;
  };
  // 3725 seconds give "01:02:05" here and "62:05" in the short form below.
  if (showHour) return two(time / 3600) + ":" + two(time % 3600 / 60) + ":" + two(time % 60);
  return two(time / 60) + ":" + two(time % 60);
}

std::optional<LocalDateTime> TimerTools::ParseDateTime(std::string_view text) {
  std::string trimmed = Trim(text);
  std::string_view whole = trimmed;
  size_t split = whole.find_first_of(" T");
  LocalDateTime result;
  // Without a separator split is npos, and substr then takes the whole text as the date. A
  // separator with no readable time behind it, as in "2026-03-07T", refuses the text.
  if (!ParseDatePart(whole.substr(0, split), result)) return std::nullopt;
  if (split != std::string_view::npos) {
    std::string time = Trim(whole.substr(split + 1));
    if (!ParseTimePart(time, result)) return std::nullopt;
  }
  return result;
}

bool TimerTools::IsOneDay(std::string_view DateTime1, std::string_view DateTime2) {
  auto first = ParseDateTime(DateTime1);
  auto second = ParseDateTime(DateTime2);
  if (!first || !second) {
    LogError("timer: IsOneDay cannot read \"" + std::string(first ? DateTime2 : DateTime1) + "\" as a date");
    return false;
  }
  Log(first->Format("yyyy/MM/dd HH:mm:ss") + ".." + second->Format("yyyy/MM/dd HH:mm:ss") + "---" +
      std::to_string(first->day) + ".." + std::to_string(second->day));
  return first->year == second->year && first->month == second->month && first->day == second->day;
}

}  // namespace mg

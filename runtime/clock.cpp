/*
 * Converts between calendar fields and a count of seconds from 1970, and supplies the current time
 * from either the system or a fixed start. Date arithmetic goes through that count: fields become
 * days, days become seconds, and the way back splits them again. Divisions round down so that
 * times before 1970 work like later ones. A fixed clock stores its start and the elapsed seconds
 * separately and combines them when asked.
 */
#include "runtime/clock.h"

#include <cmath>
#include <ctime>

namespace mg {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

// C++ division truncates toward zero. This subtracts one when a remainder exists and the signs
// differ, so FloorDiv(-1, 86400) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table, so it must be 1 to 12; ParseDate checks that before calling.
int DaysInMonth(int64_t year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date, counted in 400-year eras that start on
// March 1st so that the leap day falls at the end of each era's year.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // Fold an out-of-range month into the year instead of producing nonsense.
  year += FloorDiv(month - 1, 12);
  // Month 13 becomes month 1 of the next year, and month 0 becomes month 12 of the year before.
  month = month - 1 - FloorDiv(month - 1, 12) * 12 + 1;
  // January and February count as the last months of the previous March-based year.
  year -= month <= 2;
  const int64_t era = FloorDiv(year, 400);
  const int64_t yearOfEra = year - era * 400;
  // (153 * m + 2) / 5 is the number of days before month m counted from March: 0 for March, 31 for
  // April, 61 for May.
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years have 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01.
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  days += 719468;
  const int64_t era = FloorDiv(days, 146097);
  const int64_t dayOfEra = days - era * 146097;
  // Takes out the leap days passed so far so that dividing by 365 gives the year. For 1970-01-01
  // dayOfEra is 135080, which gives 134991 / 365 = 369 in era 4, and January adds one: 1969 + 1 =
  // 1970.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

// The sign is not counted in the width: -5 at width 4 gives "-0005". Longer numbers are not cut.
void AppendPadded(std::string& out, int64_t value, int width) {
  if (value < 0) {
    out += '-';
    value = -value;
  }
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

bool ParseDigits(std::string_view text, int& value) {
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::ParseDate(std::string_view text) {
  // The length and dashes are checked first, so the substr calls below stay in range.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  LocalDateTime date;
  if (!ParseDigits(text.substr(0, 4), date.year) || !ParseDigits(text.substr(5, 2), date.month) ||
      !ParseDigits(text.substr(8, 2), date.day)) {
    return std::nullopt;
  }
  if (date.year < 1 || date.month < 1 || date.month > 12) return std::nullopt;
  // The day limit depends on the year: "2024-02-29" is accepted, "2026-02-29" is not.
  if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

std::string LocalDateTime::Format(std::string_view pattern) const {
  std::string out;
  out.reserve(pattern.size() + 4);
  size_t i = 0;
  while (i < pattern.size()) {
    std::string_view rest = pattern.substr(i);
    // Must be tested before "yy", which would otherwise match twice and print 2026 as "2626".
    if (rest.starts_with("yyyy")) {
      AppendPadded(out, year, 4);
      i += 4;
      continue;
    }
    // Two-letter tokens; "yy" is the year within its century.
    int value = -1;
    if (rest.starts_with("yy")) value = ((year % 100) + 100) % 100;
    else if (rest.starts_with("MM")) value = month;
    else if (rest.starts_with("dd")) value = day;
    else if (rest.starts_with("HH")) value = hour;
    else if (rest.starts_with("mm")) value = minute;
    else if (rest.starts_with("ss")) value = second;
    // -1 means no token matched, so a single letter such as "H" is copied as it stands.
    if (value >= 0) {
      AppendPadded(out, value, 2);
      i += 2;
      continue;
    }
    out += pattern[i++];
  }
  return out;
}

int64_t LocalDateTime::ToSeconds() const {
  return DaysFromCivil(year, month, day) * kSecondsPerDay + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(int64_t seconds) {
  LocalDateTime result;
  const int64_t days = FloorDiv(seconds, kSecondsPerDay);
  // Rounding the days down keeps this within 0 to 86399: -1 second is day -1 and second 86399, or
  // 1969-12-31 23:59:59.
  int64_t secondOfDay = seconds - days * kSecondsPerDay;
  CivilFromDays(days, result.year, result.month, result.day);
  result.hour = static_cast<int>(secondOfDay / 3600);
  result.minute = static_cast<int>(secondOfDay / 60 % 60);
  result.second = static_cast<int>(secondOfDay % 60);
  return result;
}

int LocalDateTime::DayOfWeek() const {
  // 1970-01-01 was a Thursday.
  const int64_t days = DaysFromCivil(year, month, day);
  // Day 0 gives 4, Thursday, and the floored remainder stays within 0 to 6 for earlier dates: day
  // -4 gives 0, a Sunday.
  return static_cast<int>(days + 4 - FloorDiv(days + 4, 7) * 7);
}

void ManualClock::SetFixed(LocalDateTime start) {
  fixed_ = start;
  elapsed_ = 0;
}

void ManualClock::Advance(double seconds) {
  if (!fixed_ || !std::isfinite(seconds) || seconds <= 0) return;
  // Fractions add up here, so many short frames still make whole seconds.
  elapsed_ += seconds;
}

LocalDateTime ManualClock::Now() const {
  if (fixed_) return fixed_->AddSeconds(static_cast<int64_t>(std::floor(elapsed_)));
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // When the conversion fails the result is the default, 2000-01-01 00:00:00.
  if (localtime_r(&now, &local) == nullptr) return LocalDateTime{};
  LocalDateTime result;
  result.year = local.tm_year + 1900;
  result.month = local.tm_mon + 1;
  result.day = local.tm_mday;
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  result.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second is shown as :59
  return result;
}

}  // namespace mg

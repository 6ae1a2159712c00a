#pragma once
// Local date and time for the daily features, through one injectable clock: the system's local
// time by default, or a fixed start ("--date", tests) that advances only with the frame loop.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mg {

struct LocalDateTime {
  int year = 2000, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;

  // "YYYY-MM-DD"; nullopt for anything else or an impossible date.
  static std::optional<LocalDateTime> ParseDate(std::string_view text);
  // Patterns with the tokens yyyy, yy, MM, dd, HH, mm, ss; other characters are copied:
  // Format("MM/dd/yyyy") -> "03/07/2026", Format("yy-MM-dd") -> "26-03-07".
  std::string Format(std::string_view pattern) const;

  // Seconds since 1970-01-01 00:00 of this civil time (no time zone applied).
  int64_t ToSeconds() const;
  static LocalDateTime FromSeconds(int64_t seconds);
  LocalDateTime AddSeconds(int64_t seconds) const { return FromSeconds(ToSeconds() + seconds); }
  LocalDateTime AddDays(int days) const { return AddSeconds(int64_t{days} * 86400); }
  int DayOfWeek() const;  // 0 = Sunday
  bool operator==(const LocalDateTime&) const = default;
};

class ManualClock {
 public:
  // Fixes "now" to start; later Advance calls move it on.
  void SetFixed(LocalDateTime start);
  bool isFixed() const { return fixed_.has_value(); }
  // Called by the frame loop with unscaled seconds; moves a fixed clock only.
  void Advance(double seconds);
  LocalDateTime Now() const;

 private:
  std::optional<LocalDateTime> fixed_;
  double elapsed_ = 0;
};

}  // namespace mg

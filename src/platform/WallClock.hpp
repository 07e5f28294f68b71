#pragma once
// Local date and time: DateTime (a tick count), TimeSpan, formatting and parsing of
// "yyyy/MM/dd HH:mm:ss", and the WallClock service that says what time it is now.
//
// A tick is 100 ns; DateTime ticks count from 0001-01-01 00:00:00 in the proleptic Gregorian
// calendar, local time, with no time zone attached (as the stored keys "lastRewardTime" and
// "lastFreeSpinUsed" expect). The game reads the time only through WallClock::Current(), so
// tests and the scenario console can install a ManualWallClock.

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wr {

inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

// A signed duration in ticks. Components (Days, Hours, ...) truncate toward zero, so a span
// of -1 h 30 min has Hours() == -1 and Minutes() == -30.
class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  static TimeSpan FromSeconds(double seconds);

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  constexpr double TotalMilliseconds() const {
    return static_cast<double>(ticks_) / kTicksPerMillisecond;
  }
  constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  std::int64_t ticks_ = 0;
};

class DateTime {
 public:
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  // 0001-01-01 00:00:00.
  constexpr DateTime() = default;
  // From a tick count; values outside 0..kMaxTicks are clamped into it.
  static constexpr DateTime FromTicks(std::int64_t ticks) {
    DateTime d;
    d.ticks_ = ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks);
    return d;
  }
  // From civil fields, which must form a real date and time (year 1..9999, month 1..12, a day
  // of that month, hour 0..23, minute and second 0..59). Invalid fields give 0001-01-01 (and
  // fail an assertion in debug builds); use TryMake for untrusted input.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0);
  static std::optional<DateTime> TryMake(int year, int month, int day, int hour = 0,
                                         int minute = 0, int second = 0, int millisecond = 0);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

  constexpr std::int64_t Ticks() const { return ticks_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
  int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
  DateTime Date() const { return FromTicks(ticks_ - ticks_ % kTicksPerDay); }

  // Negative amounts move back. The result is clamped to the representable range.
  DateTime AddSeconds(double seconds) const;
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
  DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }

  DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  constexpr auto operator<=>(const DateTime&) const = default;

  // Tokens: yyyy (4-digit year), MM, dd, HH (24-hour), mm, ss (2 digits each), fff
  // (milliseconds, 3 digits); any other character is copied; a backslash copies the next
  // character literally.
  std::string Format(std::string_view pattern) const;
  // "yyyy/MM/dd HH:mm:ss": the encoding of "lastRewardTime".
  std::string ToString() const { return Format(kStoredPattern); }

  // Reads "yyyy/MM/dd HH:mm:ss" or "yyyy-MM-dd HH:mm:ss" (the same separator twice; a 'T' may
  // stand for the space). Month, day and time fields may have one or two digits, the year has
  // four; the time may be left out (midnight) and seconds may carry a fraction of up to seven
  // digits. Anything else, and impossible dates (month 13, 30 February, hour 24), give nullopt.
  static std::optional<DateTime> Parse(std::string_view text);

  static constexpr std::string_view kStoredPattern = "yyyy/MM/dd HH:mm:ss";

 private:
  std::int64_t ticks_ = 0;
};

// The "lastFreeSpinUsed" encoding: an unsigned 64-bit tick count in plain decimal.
std::string FormatTicks(std::uint64_t ticks);
// Only ASCII digits (leading zeros allowed), at least one, no sign, no spaces, no overflow.
std::optional<std::uint64_t> ParseTicks(std::string_view text);

class WallClock {
 public:
  virtual ~WallClock() = default;
  // The local date and time now.
  virtual DateTime Now() const = 0;
  // Called by the engine once per frame with the frame's real (unscaled, unclamped) length.
  // The system clock ignores it; a manual clock moves by it.
  virtual void Advance(double realSeconds) { (void)realSeconds; }

  // The process-wide clock; a SystemWallClock until another is installed.
  static WallClock& Current();
  // Installs `clock` (nullptr puts a SystemWallClock back) and hands back the previous one.
  static std::unique_ptr<WallClock> Install(std::unique_ptr<WallClock> clock);
};

// The device's local time (localtime_r), with sub-second precision.
class SystemWallClock final : public WallClock {
 public:
  DateTime Now() const override;
};

// A clock that stands still except through Advance, Set and Add: for tests, the console and
// deterministic headless runs.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(DateTime start = DateTime(2026, 1, 1)) : now_(start) {}
  DateTime Now() const override { return now_; }
  void Advance(double realSeconds) override;
  void Set(DateTime now);
  void Add(double seconds);  // negative moves back

 private:
  DateTime now_;
  double pendingTicks_ = 0;  // fraction of a tick carried between Advance calls
};

}  // namespace wr

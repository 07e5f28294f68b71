/*
 * Represents civil date and time as a count of 100 ns ticks since 0001-01-01, with conversion to
 * and from calendar fields and text, and supplies the current time through a replaceable clock.
 * Field input passes through FieldsValid before TicksOf turns it into ticks, and the calendar
 * getters go back through CivilFromDayNumber. DateTime arithmetic clamps at both ends of the range
 * instead of overflowing. Callers reach the time through WallClock::Current, which reads a slot
 * held by the engine; Install swaps its content, and a ManualWallClock moves only when told to.
 */
#include "platform/WallClock.hpp"

#include "platform/Engine.hpp"

#include <cassert>
#include <charconv>
#include <cmath>
#include <ctime>

namespace wr {

namespace {

// Days from 0001-01-01 to y-m-d (proleptic Gregorian); after H. Hinnant's days_from_civil.
std::int64_t DayNumber(int year, int month, int day) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end, where it shifts no other month.
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  // An era is 400 years, or 146097 days. The adjustment for negative years makes the division
  // round down instead of towards zero.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // The month becomes 0 for March up to 11 for February, and (153 * m + 2) / 5 gives the days
  // before it: 0, 31, 61, 92 and so on.
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 0001-01-01 the era is 0 and doe is 306, and the two offsets take off 306, which gives day
  // 0.
  return era * 146097 + doe - 719468 + 719162;  // 719468: 0000-03-01 to 1970; 719162: 0001 to 1970
}

struct Civil {
  int year, month, day;
};

// Inverse of DayNumber, going through the same March-based years. Day 0 gives z = 306, year 0 of
// the era, month index 10 and day 1, which the last steps turn into 0001-01-01.
Civil CivilFromDayNumber(std::int64_t dayNumber) {
  const std::int64_t z = dayNumber - 719162 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters only on the final day of
  // an era: 146096 gives 145999 / 365 = 399, where it would otherwise spill into year 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

// Second 60 is refused, so a source that reports leap seconds has to fold them first, as
// SystemWallClock::Now does.
bool FieldsValid(int year, int month, int day, int hour, int minute, int second, int ms) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
         minute <= 59 && second >= 0 && second <= 59 && ms >= 0 && ms <= 999;
}

std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second, int ms) {
  return DayNumber(year, month, day) * kTicksPerDay + hour * kTicksPerHour +
         minute * kTicksPerMinute + second * kTicksPerSecond + ms * kTicksPerMillisecond;
}

// The width is a minimum: 7 at width 2 gives "07", while a longer value is written whole. Values
// must not be negative, since the zeros would land before the sign.
void AppendPadded(std::string& out, int value, int width) {
  char buffer[16];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  for (int n = static_cast<int>(end - buffer); n < width; ++n) out.push_back('0');
  out.append(buffer, end);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads minDigits..maxDigits ASCII digits at text[pos]; advances pos.
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
  int value = 0;
  int n = 0;
  while (pos < text.size() && n < maxDigits && IsDigit(text[pos])) {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++n;
  }
  if (n < minDigits) return false;
  // A longer run of digits is refused rather than split, so "123" cannot pass as a two-digit
  // month. On failure pos may already have moved, so callers give up instead of trying another
  // form.
  if (pos < text.size() && IsDigit(text[pos])) return false;  // too many digits
  out = value;
  return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  // Rounds to the nearest tick, because a product just below a whole number would lose a tick if
  // cut off. The result must fit in 64 bits.
  return TimeSpan(static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)));
}

bool DateTime::IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A bad month yields 0 days, so no day can be valid in it.
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
  const bool valid = FieldsValid(year, month, day, hour, minute, second, millisecond);
  assert(valid && "DateTime: invalid civil fields; use TryMake for untrusted input");
  // Where asserts are compiled out, invalid fields end up as tick 0, the start of 0001-01-01.
  ticks_ = valid ? TicksOf(year, month, day, hour, minute, second, millisecond) : 0;
}

std::optional<DateTime> DateTime::TryMake(int year, int month, int day, int hour, int minute,
                                          int second, int millisecond) {
  if (!FieldsValid(year, month, day, hour, minute, second, millisecond)) return std::nullopt;
  return FromTicks(TicksOf(year, month, day, hour, minute, second, millisecond));
}

int DateTime::Year() const { return CivilFromDayNumber(ticks_ / kTicksPerDay).year; }
int DateTime::Month() const { return CivilFromDayNumber(ticks_ / kTicksPerDay).month; }
int DateTime::Day() const { return CivilFromDayNumber(ticks_ / kTicksPerDay).day; }

// Returns 0 for Sunday to 6 for Saturday: day 0 gives 1, Monday, and day 6 wraps to 0.
int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  // Clamp without overflowing: ticks_ is in 0..kMaxTicks.
  if (ticks > 0 && ticks > kMaxTicks - ticks_) return FromTicks(kMaxTicks);
  // Compares against -ticks_ rather than negating the argument, which would overflow for the
  // smallest 64-bit value.
  if (ticks < 0 && ticks < -ticks_) return FromTicks(0);
  return FromTicks(ticks_ + ticks);
}

DateTime DateTime::AddSeconds(double seconds) const {
  if (std::isnan(seconds)) return *this;
  const double delta = std::round(seconds * kTicksPerSecond);
  // The limits are tested while the value is still a double, since converting one outside the
  // integer's range is undefined. Infinities end here too.
  if (delta >= static_cast<double>(kMaxTicks)) return FromTicks(kMaxTicks);
  if (delta <= -static_cast<double>(kMaxTicks)) return FromTicks(0);
  return AddTicks(static_cast<std::int64_t>(delta));
}

// Scans from left to right, replacing whole tokens and copying everything else. Case matters: MM
// is the month and mm the minute, and a single M is plain text.
std::string DateTime::Format(std::string_view pattern) const {
  const Civil c = CivilFromDayNumber(ticks_ / kTicksPerDay);
  std::string out;
  out.reserve(pattern.size() + 4);
  for (std::size_t i = 0; i < pattern.size();) {
    const std::string_view rest = pattern.substr(i);
    if (rest.starts_with("yyyy")) {
      AppendPadded(out, c.year, 4);
      i += 4;
    } else if (rest.starts_with("fff")) {
      AppendPadded(out, Millisecond(), 3);
      i += 3;
    } else if (rest.starts_with("MM")) {
      AppendPadded(out, c.month, 2);
      i += 2;
    } else if (rest.starts_with("dd")) {
      AppendPadded(out, c.day, 2);
      i += 2;
    } else if (rest.starts_with("HH")) {
      AppendPadded(out, Hour(), 2);
      i += 2;
    } else if (rest.starts_with("mm")) {
      AppendPadded(out, Minute(), 2);
      i += 2;
    } else if (rest.starts_with("ss")) {
      AppendPadded(out, Second(), 2);
      // A backslash makes the next character literal, so \dd prints the letters dd. One at the
      // very end has nothing to escape and is copied.
      i += 2;
    } else if (rest[0] == '\\' && rest.size() > 1) {
      out.push_back(rest[1]);
      i += 2;
    } else {
      out.push_back(rest[0]);
      i += 1;
    }
  }
  return out;
}

// Accepts a date alone, meaning midnight, or a date with hours, minutes and seconds and an
// optional fraction. Anything left over makes the whole text invalid.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadNumber(text, pos, 4, 4, year)) return std::nullopt;
  if (pos >= text.size() || (text[pos] != '/' && text[pos] != '-')) return std::nullopt;
  // The same separator must come again after the month, so 2024/5-6 is refused.
  const char separator = text[pos++];
  if (!ReadNumber(text, pos, 1, 2, month)) return std::nullopt;
  if (!Expect(text, pos, separator)) return std::nullopt;
  if (!ReadNumber(text, pos, 1, 2, day)) return std::nullopt;
  std::int64_t fractionTicks = 0;
  if (pos < text.size()) {
    if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
    ++pos;
    if (!ReadNumber(text, pos, 1, 2, hour)) return std::nullopt;
    if (!Expect(text, pos, ':')) return std::nullopt;
    if (!ReadNumber(text, pos, 1, 2, minute)) return std::nullopt;
    if (!Expect(text, pos, ':')) return std::nullopt;
    if (!ReadNumber(text, pos, 1, 2, second)) return std::nullopt;
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      int digits = 0;
      std::int64_t scale = kTicksPerSecond;
      // Each digit is worth a tenth of the one before: ".25" adds 2 * 1,000,000 + 5 * 100,000 =
      // 2,500,000 ticks. Seven digits reach a single tick; an eighth stays unread and fails the
      // end check below.
      while (pos < text.size() && IsDigit(text[pos]) && digits < 7) {
        scale /= 10;
        fractionTicks += (text[pos] - '0') * scale;
        ++pos;
        ++digits;
      }
      if (digits == 0) return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
  }
  auto result = TryMake(year, month, day, hour, minute, second);
  if (!result) return std::nullopt;
  return result->AddTicks(fractionTicks);
}

std::string FormatTicks(std::uint64_t ticks) { return std::to_string(ticks); }

// Takes digits only, without sign or spaces. A number too large for 64 bits is refused, not
// wrapped.
std::optional<std::uint64_t> ParseTicks(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
  }
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// ---- clocks ----

namespace {
// The engine's clock: the system's until a test or the console installs another.
struct InstalledClock {
  std::unique_ptr<WallClock> clock = std::make_unique<SystemWallClock>();  // never null
};
// Returns the slot itself, not the clock, so that Install can replace what it holds.
std::unique_ptr<WallClock>& ClockSlot() { return Engine::Get().Service<InstalledClock>().clock; }
}  // namespace

WallClock& WallClock::Current() { return *ClockSlot(); }

std::unique_ptr<WallClock> WallClock::Install(std::unique_ptr<WallClock> clock) {
  // Null brings the system clock back, which keeps the slot filled for Current to dereference.
  if (!clock) clock = std::make_unique<SystemWallClock>();
  std::unique_ptr<WallClock> previous = std::move(ClockSlot());
  ClockSlot() = std::move(clock);
  // The caller now owns the old clock; letting it go destroys it, and references obtained earlier
  // from Current then dangle.
  return previous;
}

// Gives local time, so readings can jump or go backwards when daylight saving or the system clock
// changes.
DateTime SystemWallClock::Now() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  const std::time_t seconds = ts.tv_sec;
  if (localtime_r(&seconds, &local) == nullptr) return DateTime();
  auto date = DateTime::TryMake(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour, local.tm_min,
                                local.tm_sec > 59 ? 59 : local.tm_sec);  // leap second
  if (!date) return DateTime();
  // Nanoseconds to ticks: at most 999,999,999 / 100 = 9,999,999, which stays inside the second.
  return date->AddTicks(ts.tv_nsec / 100);
}

void ManualWallClock::Advance(double realSeconds) {
  if (!std::isfinite(realSeconds) || realSeconds <= 0) return;
  pendingTicks_ += realSeconds * kTicksPerSecond;
  // Frame lengths such as 1/60 s are not exact in binary; snap sums that miss a whole tick
  // by rounding noise, so 60 frames of 1/60 s make exactly one second.
  const double whole = std::floor(pendingTicks_ + 1e-4);
  // After a snap the remainder can be slightly negative; carrying it on keeps the error from
  // building up.
  pendingTicks_ -= whole;
  now_ = now_.AddTicks(static_cast<std::int64_t>(whole));
}

void ManualWallClock::Set(DateTime now) {
  now_ = now;
  // A leftover fraction belongs to the old time and must not leak into the new one.
  pendingTicks_ = 0;
}

// Unlike Advance, this can also move the clock backwards, and it leaves the pending fraction
// alone.
void ManualWallClock::Add(double seconds) { now_ = now_.AddSeconds(seconds); }

}  // namespace wr

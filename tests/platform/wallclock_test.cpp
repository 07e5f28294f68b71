// DateTime, TimeSpan, the stored encodings and the clocks.

#include <ctime>
#include <limits>

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/Random.hpp"
#include "platform/WallClock.hpp"

namespace wr {
// It stands in the type's own namespace because GoogleTest finds PrintTo by argument-dependent
// lookup. The raw ticks are printed as well, since two values less than a millisecond apart can
// give the same formatted text.
void PrintTo(const DateTime& d, std::ostream* os) { *os << d.Format("yyyy/MM/dd HH:mm:ss.fff") << " (" << d.Ticks() << ")"; }
}  // namespace wr

using namespace wr;

namespace {

TEST(DateTime, TicksOfKnownDates) {
  // Tick 0 is midnight on 1 January of year 1, and a default DateTime is the same instant.
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  EXPECT_EQ(DateTime().Ticks(), 0);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);  // the Unix epoch
  EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630822816000000000);
  EXPECT_EQ(DateTime(2026, 12, 23).Ticks(), 639335808000000000);
  EXPECT_EQ(DateTime(2024, 2, 29, 13, 45, 7).Ticks(), 638448111070000000);
  // The last whole second of the calendar: 3652059 days of ticks less one second, which is
  // 10000000 ticks.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Ticks(), 3155378975990000000);
  EXPECT_EQ(DateTime(1, 1, 2).Ticks(), kTicksPerDay);
}

TEST(DateTime, FieldsComeBackFromTicks) {
  // The added 1234567 ticks are 0.1234567 s, so the whole milliseconds are 123 and the second
  // stays 7.
  const DateTime d = DateTime::FromTicks(638448111070000000 + 1234567);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 13);
  EXPECT_EQ(d.Minute(), 45);
  EXPECT_EQ(d.Second(), 7);
  EXPECT_EQ(d.Millisecond(), 123);
  // Day number 0 is a Monday with value 1, so this date, day 739972, gives (739972 + 1) % 7 = 3.
  EXPECT_EQ(DateTime(2026, 12, 23).DayOfWeek(), 3);  // a Wednesday
  EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);       // a Monday
  EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
}

// Walks the whole calendar day by day with an independent counter.
TEST(DateTime, EveryDayOfTheCalendarMapsBothWays) {
  // The counter advances in the innermost loop header, once per date, and owes nothing to DateTime
  // except the month lengths. The total checked after the loops covers those.
  std::int64_t dayNumber = 0;
  for (int y = 1; y <= 9999; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= DateTime::DaysInMonth(y, m); ++d, ++dayNumber) {
        const DateTime date(y, m, d);
        // ASSERT ends the test at the first wrong date; an early slip would otherwise be reported
        // for millions of later ones.
        ASSERT_EQ(date.Ticks(), dayNumber * kTicksPerDay) << y << "-" << m << "-" << d;
        // Fields are read back around each month's start and February's end; the remaining days
        // are checked through their ticks.
        if (d == 1 || d == 28 || d == 29) {
          ASSERT_EQ(date.Year(), y);
          ASSERT_EQ(date.Month(), m);
          ASSERT_EQ(date.Day(), d);
        }
      }
    }
  }
  // 9999 years of 365 days are 3649635, plus 2499 - 99 + 24 = 2424 leap days.
  EXPECT_EQ(dayNumber, 3652059);
  // A century year is a leap year only when 400 divides it, so 1900 has 28 days in February and
  // 2000 has 29. A month outside 1 to 12 gives 0 days.
  EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
}

// Years run from 1 to 9999, and second 60 is refused, so leap seconds cannot be represented.
TEST(DateTime, TryMakeRejectsImpossibleFields) {
  EXPECT_TRUE(DateTime::TryMake(2024, 2, 29));
  EXPECT_FALSE(DateTime::TryMake(2026, 2, 29));
  EXPECT_FALSE(DateTime::TryMake(2026, 2, 30));
  EXPECT_FALSE(DateTime::TryMake(2026, 13, 1));
  EXPECT_FALSE(DateTime::TryMake(2026, 0, 1));
  EXPECT_FALSE(DateTime::TryMake(2026, 4, 31));
  EXPECT_FALSE(DateTime::TryMake(0, 1, 1));
  EXPECT_FALSE(DateTime::TryMake(10000, 1, 1));
  EXPECT_FALSE(DateTime::TryMake(2026, 1, 1, 24, 0, 0));
  EXPECT_FALSE(DateTime::TryMake(2026, 1, 1, 23, 60, 0));
  EXPECT_FALSE(DateTime::TryMake(2026, 1, 1, 23, 59, 60));
  EXPECT_FALSE(DateTime::TryMake(2026, 1, 1, -1, 0, 0));
}

TEST(DateTime, FormatsTokensAndLiterals) {
  const DateTime d(2026, 3, 4, 5, 6, 7, 89);
  EXPECT_EQ(d.Format("yyyy/MM/dd HH:mm:ss"), "2026/03/04 05:06:07");
  EXPECT_EQ(d.ToString(), "2026/03/04 05:06:07");
  EXPECT_EQ(d.Format("yyyy-MM-dd HH:mm:ss.fff"), "2026-03-04 05:06:07.089");
  EXPECT_EQ(d.Format("yyyyMMdd-HHmmss"), "20260304-050607");
  // The doubled backslash is one character in the format. It makes the following h a literal,
  // while the brackets, the dot and the word "at" pass through unchanged.
  EXPECT_EQ(d.Format("[dd.MM] at HH\\h"), "[04.03] at 05h");
  EXPECT_EQ(DateTime(1, 1, 1).Format("yyyy/MM/dd HH:mm:ss"), "0001/01/01 00:00:00");
  EXPECT_EQ(DateTime(2026, 12, 31, 23, 59, 59).Format("HH:mm:ss"), "23:59:59");
  EXPECT_EQ(d.Format(""), "");
}

TEST(DateTime, FormatAndParseRoundTrip) {
  const Engine engine;  // the generator is the run's
  Random::Seed(7);
  for (int i = 0; i < 2000; ++i) {
    // The 64-bit factor keeps the product from overflowing int. The largest result is 2147483646 *
    // 146 + 145 = 313532612461 seconds, below the 315537897600 seconds the calendar holds.
    const std::int64_t seconds = Random::Range(0, std::numeric_limits<int>::max()) *
                                     std::int64_t{146} + Random::Range(0, 146);  // within year 9999
    // Whole seconds are used because neither format writes a fraction, and one would be lost on
    // the way back.
    const DateTime d = DateTime::FromTicks(seconds * kTicksPerSecond);
    const std::string text = d.Format("yyyy/MM/dd HH:mm:ss");
    ASSERT_EQ(DateTime::Parse(text), d) << text;
    ASSERT_EQ(DateTime::Parse(d.Format("yyyy-MM-dd HH:mm:ss")), d) << text;
  }
}

TEST(DateTime, ParseAcceptsTheGeneralForms) {
  EXPECT_EQ(DateTime::Parse("2026/12/23 10:15:00"), DateTime(2026, 12, 23, 10, 15, 0));
  EXPECT_EQ(DateTime::Parse("2026-12-23 10:15:00"), DateTime(2026, 12, 23, 10, 15, 0));
  EXPECT_EQ(DateTime::Parse("2026-12-23T10:15:00"), DateTime(2026, 12, 23, 10, 15, 0));
  EXPECT_EQ(DateTime::Parse("2026/1/5 3:04:05"), DateTime(2026, 1, 5, 3, 4, 5));
  EXPECT_EQ(DateTime::Parse("2026/12/23"), DateTime(2026, 12, 23));
  EXPECT_EQ(DateTime::Parse("2024/02/29 00:00:00"), DateTime(2024, 2, 29));
  // Seven fraction digits match the tick exactly, so nothing is rounded.
  EXPECT_EQ(DateTime::Parse("2026/12/23 10:15:00.1234567"),
            DateTime(2026, 12, 23, 10, 15, 0).AddTicks(1234567));
  // Fraction digits count from the left: ".5" is half a second, 5000000 ticks, not 5 ticks.
  EXPECT_EQ(DateTime::Parse("2026/12/23 10:15:00.5"),
            DateTime(2026, 12, 23, 10, 15, 0).AddTicks(5000000));
}

TEST(DateTime, ParseFailuresAreResults) {
  // Each entry must give an empty optional rather than a date. Two sit at the edges of the
  // fraction rule: a dot with no digit after it, and eight digits, one more than a tick can hold.
  const char* bad[] = {
      "",
      "garbage",
      "2026/13/01 00:00:00",    // month 13
      "2026/00/01 00:00:00",
      "2026/02/30 00:00:00",    // 30 February
      "2026/02/29 00:00:00",    // not a leap year
      "2026/04/31 00:00:00",
      "2026/12/23 24:00:00",    // hour 24
      "2026/12/23 23:60:00",
      "2026/12/23 23:59:60",
      "0000/01/01 00:00:00",    // no year 0
      "26/12/23 10:15:00",      // two-digit year
      "02026/12/23 10:15:00",
      "2026/012/23 10:15:00",
      "2026/12-23 10:15:00",    // mixed separators
      "2026.12.23 10:15:00",
      "2026/12/23 10:15",       // seconds missing
      "2026/12/23 10:15:00x",   // trailing text
      " 2026/12/23 10:15:00",
      "2026/12/23  10:15:00",
      "2026/12/23 10:15:00.",
      "2026/12/23 10:15:00.12345678",
      "-2026/12/23 10:15:00",
      "2026/12/23 10:-1:00",
      "12/23/2026 10:15:00",    // month-first device convention
  };
  // The quotes in the message keep the empty text and the leading space visible.
  for (const char* text : bad) EXPECT_EQ(DateTime::Parse(text), std::nullopt) << '"' << text << '"';
}

TEST(DateTime, AddSecondsCrossesBoundariesBothWays) {
  const DateTime newYear(2027, 1, 1);
  EXPECT_EQ(newYear.AddSeconds(-1), DateTime(2026, 12, 31, 23, 59, 59));
  // 59 days are January's 31 and February's 28 in 2027, so the sum lands on 1 March.
  EXPECT_EQ(newYear.AddSeconds(86400 * 59), DateTime(2027, 3, 1));
  EXPECT_EQ(newYear.AddSeconds(0.5).Ticks() - newYear.Ticks(), 5000000);
  EXPECT_EQ(newYear.AddHours(-24), DateTime(2026, 12, 31));
  EXPECT_EQ(DateTime(1, 1, 1).AddSeconds(-10), DateTime(1, 1, 1));  // clamped
  // Going past the end stops at the last representable tick, not at the date that was started
  // from.
  EXPECT_EQ(DateTime(9999, 12, 31).AddDays(5).Ticks(), DateTime::kMaxTicks);
}

TEST(TimeSpan, NegativeDifferencesKeepTheirSignInEveryComponent) {
  const DateTime claim(2026, 12, 23, 11, 30, 0);
  const DateTime earlier(2026, 12, 23, 10, 0, 0);
  const TimeSpan back = earlier - claim;  // the clock was set back 1 h 30 min
  EXPECT_DOUBLE_EQ(back.TotalHours(), -1.5);
  EXPECT_DOUBLE_EQ(back.TotalSeconds(), -5400.0);
  // Components are cut toward zero and carry the sign of the whole: -5400 s is -1 h and -30 min,
  // which add up to the total again. Rounding down would give -2 h and +30 min.
  EXPECT_EQ(back.Hours(), -1);
  EXPECT_EQ(back.Minutes(), -30);
  EXPECT_EQ(back.Seconds(), 0);
  EXPECT_EQ(back.Days(), 0);
  EXPECT_EQ(-back, claim - earlier);
  EXPECT_LT(back, TimeSpan());

  // The difference is -(2 days, 1 hour, 5 seconds), or 49 hours and 5 seconds backwards. The zero
  // minutes in the middle must not pick up a borrow.
  const TimeSpan longBack = DateTime(2026, 12, 21, 10, 0, 0) - DateTime(2026, 12, 23, 11, 0, 5);
  EXPECT_EQ(longBack.Days(), -2);
  EXPECT_EQ(longBack.Hours(), -1);
  EXPECT_EQ(longBack.Minutes(), 0);
  EXPECT_EQ(longBack.Seconds(), -5);
  EXPECT_DOUBLE_EQ(longBack.TotalHours() / 24, -(49 + 5.0 / 3600) / 24);

  const TimeSpan day = DateTime(2026, 12, 24) - DateTime(2026, 12, 23);
  EXPECT_DOUBLE_EQ(day.TotalHours() / 24, 1.0);  // exactly one day: the daily reward turns on it
  EXPECT_EQ(TimeSpan::FromSeconds(-1.25).Ticks(), -12500000);
}

TEST(Ticks, ParseAndFormatTheFreeSpinEncoding) {
  EXPECT_EQ(FormatTicks(639335808000000000ull), "639335808000000000");
  EXPECT_EQ(FormatTicks(0), "0");
  // The text may hold digits and nothing else; leading zeros are accepted and do not change the
  // base.
  EXPECT_EQ(ParseTicks("639335808000000000"), 639335808000000000ull);
  EXPECT_EQ(ParseTicks("0"), 0u);
  EXPECT_EQ(ParseTicks("00042"), 42u);
  // This is the largest 64-bit value. The first overflowing text in the list below is one higher
  // and must fail instead of wrapping round to 0.
  EXPECT_EQ(ParseTicks("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
  const char* bad[] = {"", "18446744073709551616", "99999999999999999999999", "+1", "-1", " 1",
                       "1 ", "1.0", "0x10", "1e5", "abc", "12a"};
  for (const char* text : bad) EXPECT_EQ(ParseTicks(text), std::nullopt) << '"' << text << '"';
}

TEST(ManualWallClock, MovesOnlyWhenToldAndKeepsFractionsOfATick) {
  ManualWallClock clock(DateTime(2026, 12, 23, 10, 0, 0));
  EXPECT_EQ(clock.Now(), DateTime(2026, 12, 23, 10, 0, 0));
  // A frame is 166666.67 ticks. Dropping the fraction each time would leave the clock 40 ticks
  // short after 60 frames, so the exact comparison depends on the remainder being carried over.
  for (int i = 0; i < 60; ++i) clock.Advance(1.0 / 60);
  EXPECT_EQ(clock.Now(), DateTime(2026, 12, 23, 10, 0, 1));  // exactly, no drift
  // 216000 frames make one hour; without the carried fraction the loss would grow to 144000 ticks.
  for (int i = 0; i < 3600 * 60; ++i) clock.Advance(1.0 / 60);
  EXPECT_EQ(clock.Now(), DateTime(2026, 12, 23, 11, 0, 1));
  clock.Advance(-5);  // the engine never passes negative frames; ignored
  EXPECT_EQ(clock.Now(), DateTime(2026, 12, 23, 11, 0, 1));
  // Unlike Advance, Add accepts negative seconds: 3601 s back from 11:00:01 is 10:00:00.
  clock.Add(-3601);
  EXPECT_EQ(clock.Now(), DateTime(2026, 12, 23, 10, 0, 0));
  clock.Set(DateTime(2030, 1, 1));
  EXPECT_EQ(clock.Now(), DateTime(2030, 1, 1));
}

TEST(WallClock, CurrentIsTheSystemClockUntilReplaced) {
  const Engine engine;  // the clock is the run's: the next run starts on the system's again
  // The casts test which kind of clock is in place, since Current() hands out the base type.
  EXPECT_NE(dynamic_cast<SystemWallClock*>(&WallClock::Current()), nullptr);
  // Install takes ownership of the new clock and returns the one it replaced, which is dropped
  // here.
  WallClock::Install(std::make_unique<ManualWallClock>(DateTime(2026, 12, 23)));
  EXPECT_EQ(WallClock::Current().Now(), DateTime(2026, 12, 23));
  WallClock::Current().Advance(2.0);
  EXPECT_EQ(WallClock::Current().Now(), DateTime(2026, 12, 23, 0, 0, 2));
  // Installing null puts a system clock back and hands the manual one to the caller, so it is
  // still alive for the cast below.
  auto manual = WallClock::Install(nullptr);
  EXPECT_NE(dynamic_cast<ManualWallClock*>(manual.get()), nullptr);
  EXPECT_NE(dynamic_cast<SystemWallClock*>(&WallClock::Current()), nullptr);
}

TEST(SystemWallClock, AgreesWithLocaltime) {
  SystemWallClock clock;
  // Read before the clock under test, so time passing between the two reads makes the difference
  // positive.
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // The C structure counts years from 1900 and months from 0, while DateTime takes the calendar
  // numbers.
  const DateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec);
  const double apart = (clock.Now() - expected).TotalSeconds();
  // The expected time has no fraction of a second, so a difference just under 1 s is normal; the
  // upper bound leaves room for a slow run.
  EXPECT_GE(apart, -1.0);
  EXPECT_LT(apart, 3.0);
}

}  // namespace

/*
 * Checks the calendar date-time and the time span that game content uses: parts, tick counts,
 * arithmetic, ISO weeks, text form and reading from saved JSON. Tables of cases run under
 * SCOPED_TRACE so that a failure names its row, and one test walks the calendar day by day. Two
 * rules recur: parts, ticks or texts that cannot be a date come back from the factories as an
 * empty optional, while arithmetic stops at the end of its range instead of overflowing. Where a
 * log message matters, the LogCapture is made before the call that logs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/content/DateTime.h"
#include "game/content/JsonField.h"
#include "game/content/TimeSpan.h"

namespace vestrel {
namespace {

TEST(DateTimeTest, CalendarPartsOfKnownDays) {
  struct Case {
    DateTime dt;
    int year, month, day;
    DayOfWeek dayOfWeek;
    int dayOfYear;
  };
  // The rows sit on leap-year edges: 29 February 2000 is day 31 + 29 = 60, and so is 1 March 2100,
  // because 2100 is divisible by 100 but not by 400 and has no leap day. The last day of 2024 is
  // day 366, that of 9999 day 365.
  const Case cases[] = {
      {DateTime(1, 1, 1), 1, 1, 1, DayOfWeek::Monday, 1},
      {DateTime(1970, 1, 1), 1970, 1, 1, DayOfWeek::Thursday, 1},
      {DateTime(2000, 2, 29), 2000, 2, 29, DayOfWeek::Tuesday, 60},
      {DateTime(2023, 1, 1), 2023, 1, 1, DayOfWeek::Sunday, 1},
      {DateTime(2024, 12, 31, 23, 59, 59), 2024, 12, 31, DayOfWeek::Tuesday, 366},
      {DateTime(2025, 1, 1), 2025, 1, 1, DayOfWeek::Wednesday, 1},
      {DateTime(2100, 3, 1), 2100, 3, 1, DayOfWeek::Monday, 60},
      {DateTime(9999, 12, 31), 9999, 12, 31, DayOfWeek::Friday, 365},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt.ToString());
    EXPECT_EQ(c.dt.year(), c.year);
    EXPECT_EQ(c.dt.month(), c.month);
    EXPECT_EQ(c.dt.day(), c.day);
    EXPECT_EQ(c.dt.dayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(c.dt.dayOfYear(), c.dayOfYear);
  }
}

TEST(DateTimeTest, EveryDayOfFourCenturiesRoundTripsThroughItsParts) {
  // One whole 400-year cycle of the calendar, including 1900 (no leap day) and 2000 (one).
  DateTime day(1800, 1, 1);
  // Starts one behind the first day, so the first pass of the loop agrees by construction and the
  // later ones check that the weekday moves on by exactly one, wrapping from 6 to 0.
  int previousDayOfWeek = static_cast<int>(day.dayOfWeek()) - 1;
  for (int i = 0; i < 146097; ++i) {
    const auto rebuilt = DateTime::TryCreate(day.year(), day.month(), day.day());
    ASSERT_TRUE(rebuilt.has_value()) << day.ToString();
    ASSERT_EQ(*rebuilt, day);
    ASSERT_EQ(static_cast<int>(day.dayOfWeek()), (previousDayOfWeek + 1) % 7) << day.ToString();
    previousDayOfWeek = static_cast<int>(day.dayOfWeek());
    day = day.AddDays(1);
  }
  // 400 * 365 days plus 97 leap days make 146097, so the walk must end exactly 400 years on. Of
  // the 100 years divisible by 4 from 1800 to 2199, 1800, 1900 and 2100 have no leap day.
  EXPECT_EQ(day, DateTime(2200, 1, 1));
}

TEST(DateTimeTest, TicksAreHundredsOfNanosecondsSinceYearOne) {
  EXPECT_EQ(DateTime().ticks(), 0);
  EXPECT_EQ(DateTime::MinValue(), DateTime(1, 1, 1));
  // Well-known tick counts of this calendar.
  EXPECT_EQ(DateTime(1970, 1, 1).ticks(), 621'355'968'000'000'000);
  EXPECT_EQ(DateTime(2023, 1, 1).ticks(), 638'081'280'000'000'000);
  // One tick short of the 3652059 whole days that the years 1 to 9999 hold, so one tick more would
  // be year 10000.
  EXPECT_EQ(DateTime::MaxValue().ticks(), 3'155'378'975'999'999'999);
  EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31T23:59:59.9999999");
  EXPECT_EQ(DateTime(2023, 5, 6, 7, 8, 9, 1234567).fractionTicks(), 1234567);
}

TEST(DateTimeTest, RefusesImpossibleParts) {
  struct Case {
    int y, mo, d, h, mi, s;
    std::int64_t fraction;
  };
  // Each row breaks one part and leaves the others valid. 1900 is refused its 29 February as a
  // century year, hour 24 and second 60 are refused rather than carried over, and a fraction of
  // 10'000'000 ticks would be a whole second.
  const Case cases[] = {
      {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2023, 0, 1, 0, 0, 0, 0},
      {2023, 13, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0},
      {2023, 4, 31, 0, 0, 0, 0}, {2023, 1, 0, 0, 0, 0, 0},  {2023, 1, 1, 24, 0, 0, 0},
      {2023, 1, 1, 0, 60, 0, 0}, {2023, 1, 1, 0, 0, 60, 0}, {2023, 1, 1, 0, 0, 0, 10'000'000},
      {2023, 1, 1, -1, 0, 0, 0}, {2023, 1, 1, 0, 0, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s);
    EXPECT_FALSE(DateTime::TryCreate(c.y, c.mo, c.d, c.h, c.mi, c.s, c.fraction).has_value());
  }
  engine::LogCapture capture;
  // The constructor has no empty result to return as TryCreate does, so impossible parts give
  // MinValue and an error in the log.
  EXPECT_EQ(DateTime(2023, 2, 30), DateTime::MinValue());
  EXPECT_TRUE(capture.Contains("not a valid date-time", spdlog::level::err));
  EXPECT_FALSE(DateTime::FromTicks(-1).has_value());
  EXPECT_FALSE(DateTime::FromTicks(DateTime::MAX_TICKS + 1).has_value());
}

TEST(DateTimeTest, ArithmeticStaysInsideTheCalendar) {
  EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2023, 12, 31, 23).AddHours(1), DateTime(2024, 1, 1));
  // The day is cut to the length of the target month: 31 January gives the 29th in 2024 and the
  // 28th in 2023, with the time of day untouched.
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2023, 1, 31, 12).AddMonths(1), DateTime(2023, 2, 28, 12));
  EXPECT_EQ(DateTime(2024, 12, 15).AddMonths(1), DateTime(2025, 1, 15));
  EXPECT_EQ(DateTime(2024, 3, 15).AddMonths(-3), DateTime(2023, 12, 15));
  EXPECT_EQ(DateTime(2025, 1, 1) - DateTime(2024, 12, 31, 12), TimeSpan::FromHours(12));
  EXPECT_EQ(DateTime(2024, 12, 31, 12) - DateTime(2025, 1, 1), TimeSpan::FromHours(-12));
  // The two ends hold instead of wrapping.
  EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
  // This sum does not fit in a signed 64-bit number, so the overflow has to be caught before the
  // addition, not by comparing its result with the end of the calendar.
  EXPECT_EQ(DateTime(2023, 1, 1).Add(TimeSpan::FromTicks(INT64_MAX)), DateTime::MaxValue());
  EXPECT_EQ(DateTime(2023, 1, 1).Add(TimeSpan::FromTicks(INT64_MIN)), DateTime::MinValue());
  EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime(1, 1, 1).AddMonths(-1), DateTime::MinValue());
}

TEST(DateTimeTest, IsoWeeksAroundTheTurnOfTheYear) {
  struct Case {
    DateTime dt;
    int weekYear;
    int week;
  };
  // An ISO week belongs to the year that holds its Thursday. Monday 30 December 2024 has its
  // Thursday on 2 January 2025 and so is in week 1 of 2025; Friday 1 January 2021 has its Thursday
  // on 31 December 2020 and is still in week 53 of 2020.
  const Case cases[] = {
      {DateTime(2024, 1, 1), 2024, 1},     {DateTime(2024, 1, 7), 2024, 1},    {DateTime(2024, 1, 8), 2024, 2},
      {DateTime(2024, 12, 29), 2024, 52},  {DateTime(2024, 12, 30), 2025, 1},  {DateTime(2024, 12, 31), 2025, 1},
      {DateTime(2025, 1, 1), 2025, 1},     {DateTime(2020, 12, 31), 2020, 53}, {DateTime(2021, 1, 1), 2020, 53},
      {DateTime(2021, 1, 3), 2020, 53},    {DateTime(2021, 1, 4), 2021, 1},    {DateTime(2022, 1, 1), 2021, 52},
      {DateTime(2022, 12, 31), 2022, 52},  {DateTime(2026, 12, 31), 2026, 53}, {DateTime(2027, 1, 3), 2026, 53},
      {DateTime(2023, 1, 1), 2022, 52},    {DateTime(1, 1, 1), 1, 1},          {DateTime(9999, 12, 31), 9999, 52},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt.ToString());
    EXPECT_EQ(c.dt.isoWeekYear(), c.weekYear);
    EXPECT_EQ(c.dt.isoWeekOfYear(), c.week);
  }
}

TEST(DateTimeTest, TextKeepsEveryTick) {
  const DateTime samples[] = {
      DateTime(),
      DateTime(2023, 1, 1),
      DateTime(2024, 2, 29, 13, 14, 15, 1),
      DateTime(2024, 2, 29, 13, 14, 15, 9'999'999),
      *DateTime::FromTicks(638'400'000'123'456'789),
      DateTime::MaxValue(),
  };
  for (const auto& dt : samples) {
    SCOPED_TRACE(dt.ToString());
    const auto back = DateTime::Parse(dt.ToString());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ticks(), dt.ticks());
  }
  EXPECT_EQ(DateTime(2023, 1, 1).ToString(), "2023-01-01T00:00:00.0000000");
}

TEST(DateTimeTest, ParsesShorterFractionsAndAFinalZOnly) {
  EXPECT_EQ(DateTime::Parse("2023-01-01T00:00:00"), DateTime(2023, 1, 1));
  EXPECT_EQ(DateTime::Parse("2023-01-01T00:00:00Z"), DateTime(2023, 1, 1));
  // The digits are decimal places, not a tick count: .5 is padded on the right to 5'000'000 ticks,
  // while .0000001 is a single tick.
  EXPECT_EQ(DateTime::Parse("2023-01-01T00:00:00.5"), DateTime(2023, 1, 1, 0, 0, 0, 5'000'000));
  EXPECT_EQ(DateTime::Parse("2023-01-01T00:00:00.0000001Z"), DateTime(2023, 1, 1, 0, 0, 0, 1));
  // An eighth decimal is refused rather than rounded, an offset such as +02:00 rather than
  // converted, and a date without a time rather than taken as midnight.
  for (const char* bad : {"", "2023-01-01", "2023-01-01 00:00:00", "2023-1-01T00:00:00", "2023-01-01T00:00:00.",
                          "2023-01-01T00:00:00.12345678", "2023-01-01T00:00:00+02:00", "2023-02-29T00:00:00",
                          "2023-01-01T24:00:00", "0000-01-01T00:00:00", "2023-01-01T00:00:00ZZ", "garbage",
                          "2023-01-01T00:00:0x"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(DateTime::Parse(bad).has_value());
  }
}

TEST(DateTimeTest, SavedFieldReadsThroughJsonField) {
  const DateTime stamped(2024, 7, 1, 9, 30, 0, 42);
  nlohmann::ordered_json saved;
  saved["_lastSavedDateTime"] = stamped;
  EXPECT_EQ(saved.dump(), R"({"_lastSavedDateTime":"2024-07-01T09:30:00.0000042"})");

  const auto text = nlohmann::ordered_json::parse(saved.dump());
  DateTime read = DateTime(2023, 1, 1);
  EXPECT_TRUE(JsonField::Read(text, "_lastSavedDateTime", read, "AppAndDeviceData"));
  EXPECT_EQ(read, stamped);

  // Missing and null keep the fresh value; a wrong type or an unreadable text is logged and
  // keeps it too.
  struct Case {
    const char* json;
    bool logged;
  };
  const Case cases[] = {
      {R"({})", false},
      {R"({"_t":null})", false},
      {R"({"_t":12345})", true},
      {R"({"_t":"next tuesday"})", true},
      {R"({"_t":{"ticks":1}})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    engine::LogCapture capture;
    DateTime fresh = DateTime(2023, 1, 1);
    // False means the value was not replaced, for an absent key as well as a damaged one; the log
    // is what tells the two apart.
    EXPECT_FALSE(JsonField::Read(nlohmann::json::parse(c.json), "_t", fresh, "Record"));
    EXPECT_EQ(fresh, DateTime(2023, 1, 1));
    EXPECT_EQ(capture.Contains("_t", spdlog::level::err), c.logged);
  }

  // In a list, a bad entry is skipped and the good ones kept.
  std::vector<DateTime> list;
  // The list still counts as read although its entry 7 was dropped.
  EXPECT_TRUE(JsonField::Read(nlohmann::json::parse(R"({"_l":["2024-01-01T00:00:00.0000000", 7]})"), "_l", list,
                              "Record"));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], DateTime(2024, 1, 1));
}

TEST(DateTimeTest, FromSystemSeconds) {
  using namespace std::chrono;
  EXPECT_EQ(DateTime::FromSysSeconds(sys_seconds{seconds{0}}), DateTime(1970, 1, 1));
  EXPECT_EQ(DateTime::FromSysSeconds(sys_days{year{2025} / 1 / 1} + hours{1} + seconds{2}),
            DateTime(2025, 1, 1, 1, 0, 2));
  EXPECT_EQ(DateTime::FromSysSeconds(sys_days{year{1} / 1 / 1}), DateTime::MinValue());
  // Year 1 begins the range, so one second earlier is refused rather than held at MinValue as
  // arithmetic would do.
  EXPECT_FALSE(DateTime::FromSysSeconds(sys_days{year{1} / 1 / 1} - seconds{1}).has_value());
  EXPECT_FALSE(DateTime::FromSysSeconds(sys_days{year{10000} / 1 / 1}).has_value());
}

TEST(TimeSpanTest, PartsTotalsAndText) {
  const TimeSpan span = TimeSpan::FromParts(6, 14, 0, 0);
  EXPECT_EQ(span.days(), 6);
  EXPECT_EQ(span.hours(), 14);
  EXPECT_DOUBLE_EQ(span.totalHours(), 158.0);
  EXPECT_EQ(span.ToString(), "6.14:00:00");
  EXPECT_EQ(TimeSpan::FromMinutes(-90).ToString(), "-01:30:00");
  EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(601).totalMinutes(), 601.0 / 60.0);
  EXPECT_EQ(TimeSpan::FromTicks(5'000'000).ToString(), "00:00:00.5000000");
  EXPECT_EQ((-TimeSpan::FromHours(1)).hours(), -1);
  // Saturates instead of wrapping.
  EXPECT_EQ(TimeSpan::FromDays(INT64_MAX).ticks(), INT64_MAX);
  EXPECT_EQ((TimeSpan::FromTicks(INT64_MAX) + TimeSpan::FromTicks(1)).ticks(), INT64_MAX);
  // INT64_MIN has no positive counterpart in 64 bits, so negating it gives the largest value, and
  // writing it as a sign and digits must cope with the same gap.
  EXPECT_EQ((-TimeSpan::FromTicks(INT64_MIN)).ticks(), INT64_MAX);
  EXPECT_FALSE(TimeSpan::FromTicks(INT64_MIN).ToString().empty());
}

}  // namespace
}  // namespace vestrel

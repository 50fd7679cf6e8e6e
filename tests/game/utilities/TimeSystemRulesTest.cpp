/*
 * Checks the calendar rules of TimeSystem: whether a stamp lies in another day or week, how many
 * months apart two dates are, how long until the next period starts, and which key names a week.
 * No clock component or frame loop is needed, since the rules are static and take the current time
 * from the store. Each table row sets that time with SetNow and then calls the rule, so the rows
 * do not depend on each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/content/DateTime.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

// The rules read the clock only; the clock reads the trusted time, so each case puts "now" there.
class TimeSystemRulesTest : public testing::Test {
protected:
  MemoryTrustedTimeStore store;

  void SetUp() override {
    TimeSystem::ResetStatics();
    TimeSystem::SetTrustedTimeStore(&store);
  }
  void TearDown() override { TimeSystem::ResetStatics(); }
  void SetNow(const DateTime& now) { store.SetLastSavedDateTime(now); }
};

TEST_F(TimeSystemRulesTest, NowIsTheTrustedTime) {
  EXPECT_EQ(TimeSystem::currentDateTime(), DateTime(2023, 1, 1));
  // The last argument counts ticks of 100 ns, so this also shows that the fraction of a second
  // survives the store.
  SetNow(DateTime(2024, 5, 6, 7, 8, 9, 123));
  EXPECT_EQ(TimeSystem::currentDateTime(), DateTime(2024, 5, 6, 7, 8, 9, 123));
  // Five and a half minutes before 07:08:09 is 07:02:39; the 123 ticks stay as they were.
  EXPECT_EQ(TimeSystem::GetCurrentDateTimeSubtracted(TimeSpan::FromParts(0, 0, 5, 30)),
            DateTime(2024, 5, 6, 7, 2, 39, 123));
  // Without a store the clock reads where a new save starts.
  TimeSystem::SetTrustedTimeStore(nullptr);
  EXPECT_EQ(TimeSystem::currentDateTime(), DateTime(2023, 1, 1));
}

TEST_F(TimeSystemRulesTest, Days) {
  struct Case {
    DateTime stamp;
    DateTime now;
    bool different;
  };
  // The calendar date decides, not the time elapsed: one second across midnight is another day,
  // while almost 24 hours within one date is the same day.
  const Case cases[] = {
      {DateTime(2024, 3, 9, 23, 59, 59), DateTime(2024, 3, 10), true},
      {DateTime(2024, 3, 10), DateTime(2024, 3, 10, 23, 59, 59, 9'999'999), false},
      {DateTime(2024, 12, 31, 12), DateTime(2025, 1, 1, 12), true},
      {DateTime(2024, 3, 11), DateTime(2024, 3, 10), true},  // a stamp from tomorrow
      {DateTime(), DateTime(2023, 1, 1), true},              // a fresh record's "never"
      {DateTime(2023, 1, 1), DateTime(2024, 1, 1), true},    // same day of another year
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stamp.ToString() + " against " + c.now.ToString());
    SetNow(c.now);
    EXPECT_EQ(TimeSystem::IsDifferentDay(c.stamp), c.different);
  }
}

TEST_F(TimeSystemRulesTest, Weeks) {
  struct Case {
    DateTime stamp;
    DateTime now;
    bool different;
  };
  // Weeks run from Monday to Sunday. 7 January 2024 is a Sunday and still belongs with 1 January,
  // and the 8th opens the next week. A stamp later than now, as with 12 and 10 June, is still the
  // same week if both share a Monday.
  const Case cases[] = {
      // Both days are in ISO week 1 of 2025 and under one week key: the same week across New Year.
      {DateTime(2024, 12, 31), DateTime(2025, 1, 1), false},
      {DateTime(2024, 12, 29, 23, 59, 59), DateTime(2024, 12, 30), true},
      {DateTime(2024, 1, 1), DateTime(2024, 1, 7, 23, 59, 59), false},
      {DateTime(2024, 1, 1), DateTime(2024, 1, 8), true},
      {DateTime(2024, 1, 7, 23, 59, 59), DateTime(2024, 1, 8), true},
      {DateTime(2024, 6, 12), DateTime(2024, 6, 10), false},
      // Nearly a year apart in one calendar year with the same ISO week number: week 1 of 2024
      // and week 1 of 2025, week 52 of 2021 and week 52 of 2022.
      {DateTime(2024, 1, 1), DateTime(2024, 12, 30), true},
      {DateTime(2022, 1, 1), DateTime(2022, 12, 31), true},
      {DateTime(2021, 1, 1), DateTime(2021, 1, 3), false},  // both in week 53 of 2020
      {DateTime(2023, 6, 5), DateTime(2024, 6, 3), true},
      {DateTime(), DateTime(2023, 1, 1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stamp.ToString() + " against " + c.now.ToString());
    SetNow(c.now);
    EXPECT_EQ(TimeSystem::IsDifferentWeek(c.stamp), c.different);
  }
}

TEST_F(TimeSystemRulesTest, Months) {
  struct Case {
    DateTime dateTime;
    DateTime now;
    int months;
  };
  // Months are counted by year and month alone, ignoring the day: January 2023 to March 2025 is 2
  // × 12 + 2 = 26, and 31 January to 1 February is already 1. A date in a later month than now
  // gives a negative count.
  const Case cases[] = {
      {DateTime(2024, 1, 31), DateTime(2024, 2, 1), 1},
      {DateTime(2024, 1, 1), DateTime(2024, 1, 31, 23, 59, 59), 0},
      {DateTime(2024, 12, 15), DateTime(2025, 1, 1), 1},
      {DateTime(2023, 1, 1), DateTime(2025, 3, 31), 26},
      {DateTime(2025, 3, 1), DateTime(2025, 1, 31), -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dateTime.ToString() + " against " + c.now.ToString());
    SetNow(c.now);
    EXPECT_EQ(TimeSystem::GetMonthsDifference(c.dateTime), c.months);
  }
}

TEST_F(TimeSystemRulesTest, TimeUntilTheNextDayWeekAndMonth) {
  struct Case {
    const char* what;
    DateTime now;
    // A plain function pointer, so one table can drive the three static functions.
    TimeSpan (*until)();
    TimeSpan expected;
  };
  // On the boundary itself a whole period remains, not zero: Monday 00:00 gives seven days. From
  // Monday 10:00 it is 14 hours to midnight plus six days. The month cases depend on the length of
  // the current month, 31 days for March and 29 for February 2024.
  const Case cases[] = {
      {"day at 00:00", DateTime(2024, 3, 10), &TimeSystem::GetTimeUntilNextDay, TimeSpan::FromHours(24)},
      {"day at 12:00", DateTime(2024, 3, 10, 12), &TimeSystem::GetTimeUntilNextDay, TimeSpan::FromHours(12)},
      {"day at the last tick", DateTime(2024, 12, 31, 23, 59, 59, 9'999'999), &TimeSystem::GetTimeUntilNextDay,
       TimeSpan::FromTicks(1)},
      {"week on Monday 00:00", DateTime(2024, 1, 8), &TimeSystem::GetTimeUntilNextWeek, TimeSpan::FromDays(7)},
      {"week on Sunday 23:00", DateTime(2024, 1, 7, 23), &TimeSystem::GetTimeUntilNextWeek, TimeSpan::FromHours(1)},
      {"week on Monday 10:00", DateTime(2024, 1, 8, 10), &TimeSystem::GetTimeUntilNextWeek,
       TimeSpan::FromParts(6, 14, 0, 0)},
      {"week across New Year", DateTime(2024, 12, 31, 6), &TimeSystem::GetTimeUntilNextWeek,
       TimeSpan::FromParts(5, 18, 0, 0)},
      {"week on Saturday", DateTime(2024, 12, 28), &TimeSystem::GetTimeUntilNextWeek, TimeSpan::FromDays(2)},
      {"month on 31 January 12:00", DateTime(2024, 1, 31, 12), &TimeSystem::GetTimeUntilNextMonth,
       TimeSpan::FromHours(12)},
      {"month on 1 March 00:00", DateTime(2024, 3, 1), &TimeSystem::GetTimeUntilNextMonth, TimeSpan::FromDays(31)},
      {"month in a leap February", DateTime(2024, 2, 1), &TimeSystem::GetTimeUntilNextMonth,
       TimeSpan::FromDays(29)},
      {"month in December", DateTime(2024, 12, 31, 18), &TimeSystem::GetTimeUntilNextMonth, TimeSpan::FromHours(6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetNow(c.now);
    EXPECT_EQ(c.until(), c.expected) << c.until().ToString();
  }
}

TEST_F(TimeSystemRulesTest, TimePassed) {
  SetNow(DateTime(2024, 3, 10, 12));
  // A moment still to come gives a negative span instead of being cut to zero.
  EXPECT_EQ(TimeSystem::GetTimePassed(DateTime(2024, 3, 10, 13)), TimeSpan::FromHours(-1));
  EXPECT_EQ(TimeSystem::GetTimePassed(DateTime(2024, 3, 9, 12)), TimeSpan::FromDays(1));
  // Exactly ten minutes is not yet more than ten; the next line moves the stamp back by one tick
  // and crosses the limit.
  EXPECT_FALSE(TimeSystem::IsMoreThan10MinutesAgo(DateTime(2024, 3, 10, 11, 50)));
  EXPECT_TRUE(TimeSystem::IsMoreThan10MinutesAgo(DateTime(2024, 3, 10, 11, 50).AddTicks(-1)));
  EXPECT_FALSE(TimeSystem::IsMoreThan10MinutesAgo(DateTime(2024, 3, 10, 13)));
}

TEST_F(TimeSystemRulesTest, WeekKeys) {
  struct Case {
    DateTime now;
    const char* current;
    const char* last;
  };
  // A key is the year of the week's Monday and a number. The numbers agree with that Monday's day
  // of the year divided by 7, rounded down, plus 1: 30 December 2024 is day 365, so 52 + 1 = 53,
  // and 7 January 2019 is day 7, so 1 + 1 = 2. They are therefore not ISO week numbers.
  const Case cases[] = {
      {DateTime(2024, 1, 1), "2024_1", "2023_52"},
      {DateTime(2024, 1, 8), "2024_2", "2024_1"},
      {DateTime(2025, 1, 1), "2024_53", "2024_52"},  // Wednesday: its Monday is 30 December
      {DateTime(2024, 12, 30), "2024_53", "2024_52"},
      {DateTime(2025, 1, 6), "2025_1", "2024_53"},
      {DateTime(2023, 1, 1), "2022_52", "2022_51"},  // Sunday: back six days
      {DateTime(2019, 1, 7), "2019_2", "2018_53"},   // week 1 does not occur in 2019
      {DateTime(2019, 1, 6, 23, 59, 59), "2018_53", "2018_52"},
      // ISO week 53 of 2020 runs into 2021; the key follows its Monday.
      {DateTime(2020, 12, 28), "2020_52", "2020_51"},
      {DateTime(2021, 1, 3, 23, 59, 59), "2020_52", "2020_51"},
      {DateTime(2021, 1, 4), "2021_1", "2020_52"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now.ToString());
    SetNow(c.now);
    EXPECT_EQ(TimeSystem::GetCurrentWeekPrefix(), c.current);
    // The previous key is that of the Monday seven days earlier, so it can fall in the previous
    // year: on 6 January 2025 it is 2024_53, not 2025_0.
    EXPECT_EQ(TimeSystem::GetLastWeekPrefix(), c.last);
  }
}

TEST_F(TimeSystemRulesTest, EveryMondayOfThirtyYearsGetsTheNextKey) {
  // Consecutive Mondays of one year count up by one; the first of a year is 1, or 2 on 7 January;
  // the last is 52 or 53. Every day of a week shares its Monday's key.
  DateTime monday(2000, 1, 3);
  // These start values send the first Monday into the new-year branch, and the zero skips the
  // check on a preceding year's last number, as there is none.
  int previousYear = 1999;
  int previousNumber = 0;
  for (; monday.year() < 2030; monday = monday.AddDays(7)) {
    // Six days and 23 hours after Monday 00:00 is Sunday 23:00, close to the end of the same week.
    SetNow(monday.AddDays(6).AddHours(23));
    const std::string sundayKey = TimeSystem::GetCurrentWeekPrefix();
    SetNow(monday);
    const std::string key = TimeSystem::GetCurrentWeekPrefix();
    ASSERT_EQ(sundayKey, key) << monday.ToString();
    // The key is split at the underscore so that year and number compare as integers; as text, 10
    // would sort before 9.
    const auto split = key.find('_');
    ASSERT_NE(split, std::string::npos);
    const int year = std::stoi(key.substr(0, split));
    const int number = std::stoi(key.substr(split + 1));
    // The year must be the Monday's own, even when the rest of the week lies in the next one.
    ASSERT_EQ(year, monday.year());
    if (year == previousYear) {
      ASSERT_EQ(number, previousNumber + 1) << monday.ToString();
    } else {
      if (previousNumber > 0) {
        // Checked when the year changes, because only then is the previous number known to be the
        // last of its year.
        ASSERT_TRUE(previousNumber == 52 || previousNumber == 53) << monday.ToString();
      }
      // A Monday on 7 January is day 7, and 7 / 7 + 1 is 2; an earlier first Monday gives 0 + 1.
      ASSERT_EQ(number, monday.day() == 7 ? 2 : 1) << monday.ToString();
    }
    previousYear = year;
    previousNumber = number;
  }
}

}  // namespace
}  // namespace vestrel

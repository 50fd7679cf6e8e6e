/*
 * Stores a calendar date-time as one count of 100-nanosecond ticks and does its arithmetic on that
 * count. Two helpers turn year, month and day into a day number and back, and the calendar methods
 * rest on them; the time of day is the remainder within the day. Values from outside pass a range
 * check that gives none on failure, while Add and AddMonths stop at the ends of the range, so the
 * count stays between 0 and MAX_TICKS.
 */
#include "game/content/DateTime.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace vestrel {

namespace {

// Civil-date arithmetic on day numbers counted from 0001-01-01 (day 0), through eras of 400 years
// starting on 1 March, so the leap day falls at the end of each era year.
constexpr std::int64_t DAYS_0001_TO_0000_03_01 = 306;  // 0000-03-01 lies 306 days before 0001-01-01

struct CivilDate {
  int year;
  int month;
  int day;
};

// Does not check its input: a day past the month's end runs on, so 30 February 2023 would give the
// number of 2 March. TryCreate therefore checks the parts first, and AddMonths cuts the day.
std::int64_t DayNumberFromCivil(int year, int month, int day) {
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  // Integer division rounds towards zero, so a negative y is moved down first: y = -1 gives era -1
  // and year 399 of it, not era 0 and a negative year.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t shiftedMonth = month > 2 ? month - 3 : month + 9;
  // The 153 / 5 term gives the days before a month in a year that starts in March: 0 for March, 31
  // for April, 61 for May. January is month 10 and gives 306, so 0001-01-01 comes out as day 0
  // after the final subtraction.
  const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - DAYS_0001_TO_0000_03_01;
}

CivilDate CivilFromDayNumber(std::int64_t dayNumber) {
  const std::int64_t z = dayNumber + DAYS_0001_TO_0000_03_01;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on the final day of an
  // era: for 29 February 2000 dayOfEra is 146096, and 146096 - 100 + 4 - 1 gives year 399, where
  // leaving out the 1 would give 400.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

// 0001-01-01 was a Monday.
int IsoDayOfWeek(std::int64_t dayNumber) { return static_cast<int>(((dayNumber % 7) + 7) % 7) + 1; }

constexpr std::int64_t UNIX_EPOCH_DAY = 719'162;  // 1970-01-01

bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  if (at + count > text.size()) {
    return false;
  }
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') {
      return false;
    }
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

// A template because the plain and ordered JSON classes are separate types. value is assigned only
// after a successful parse, so a failed read leaves it as it was.
template <class Json>
bool ReadDateTime(const Json& json, DateTime& value) {
  if (!json.is_string()) {
    return false;
  }
  const auto parsed = DateTime::Parse(json.template get_ref<const std::string&>());
  if (!parsed) {
    return false;
  }
  value = *parsed;
  return true;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, std::int64_t fractionTicks) {
  const auto made = TryCreate(year, month, day, hour, minute, second, fractionTicks);
  if (!made) {
    spdlog::error("DateTime: {}-{}-{} {}:{}:{} (+{} ticks) is not a valid date-time; using {}", year, month, day,
                  hour, minute, second, fractionTicks, MinValue().ToString());
    return;
  }
  _ticks = made->_ticks;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t fractionTicks) {
  // Second 60 is refused, so a leap second cannot be stored. The largest parts that pass,
  // 9999-12-31 23:59:59 and 9,999,999 ticks, add up to exactly MAX_TICKS.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
      fractionTicks >= TimeSpan::TICKS_PER_SECOND) {
    return std::nullopt;
  }
  const std::int64_t ticks = DayNumberFromCivil(year, month, day) * TimeSpan::TICKS_PER_DAY +
                             hour * TimeSpan::TICKS_PER_HOUR + minute * TimeSpan::TICKS_PER_MINUTE +
                             second * TimeSpan::TICKS_PER_SECOND + fractionTicks;
  return DateTime(Ticks{ticks});
}

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks) {
  if (ticks < 0 || ticks > MAX_TICKS) {
    return std::nullopt;
  }
  return DateTime(Ticks{ticks});
}

std::optional<DateTime> DateTime::FromSysSeconds(std::chrono::sys_seconds time) {
  const std::int64_t seconds = time.time_since_epoch().count();
  constexpr std::int64_t SECONDS_PER_DAY = TimeSpan::TICKS_PER_DAY / TimeSpan::TICKS_PER_SECOND;
  constexpr std::int64_t MIN_SECONDS = -UNIX_EPOCH_DAY * SECONDS_PER_DAY;
  constexpr std::int64_t MAX_SECONDS = MAX_TICKS / TimeSpan::TICKS_PER_SECOND + MIN_SECONDS;
  // Compared in seconds, before the multiplication, so an extreme input cannot overflow the tick
  // count. MIN_SECONDS is negative, so subtracting it below turns second 0 into 719,162 days.
  if (seconds < MIN_SECONDS || seconds > MAX_SECONDS) {
    return std::nullopt;
  }
  return DateTime(Ticks{(seconds - MIN_SECONDS) * TimeSpan::TICKS_PER_SECOND});
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) {
    return 0;
  }
  return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

int DateTime::year() const { return CivilFromDayNumber(dayNumber()).year; }
int DateTime::month() const { return CivilFromDayNumber(dayNumber()).month; }
int DateTime::day() const { return CivilFromDayNumber(dayNumber()).day; }

DayOfWeek DateTime::dayOfWeek() const { return static_cast<DayOfWeek>(IsoDayOfWeek(dayNumber()) % 7); }

int DateTime::dayOfYear() const {
  return static_cast<int>(dayNumber() - DayNumberFromCivil(year(), 1, 1)) + 1;
}

int DateTime::isoWeekOfYear() const {
  // The week belongs to the year of its Thursday and is counted from that year's first Thursday.
  const std::int64_t thursday = dayNumber() + (4 - IsoDayOfWeek(dayNumber()));
  const int thursdayYear = CivilFromDayNumber(thursday).year;
  // 1 January 2023 was a Sunday, so its Thursday is 29 December 2022, 362 days after 1 January
  // 2022: 362 / 7 + 1 makes week 52.
  return static_cast<int>((thursday - DayNumberFromCivil(thursdayYear, 1, 1)) / 7) + 1;
}

int DateTime::isoWeekYear() const {
  const std::int64_t thursday = dayNumber() + (4 - IsoDayOfWeek(dayNumber()));
  return CivilFromDayNumber(thursday).year;
}

DateTime DateTime::Add(TimeSpan span) const {
  // Compared with the room left, so a span near the int64 ends cannot overflow the sum.
  const std::int64_t delta = span.ticks();
  if (delta > 0 && delta > MAX_TICKS - _ticks) {
    return MaxValue();
  }
  // _ticks is never negative, so negating it cannot overflow, whereas negating delta would for the
  // lowest int64.
  if (delta < 0 && delta < -_ticks) {
    return MinValue();
  }
  return DateTime(Ticks{_ticks + delta});
}

DateTime DateTime::AddMonths(int months) const {
  const CivilDate civil = CivilFromDayNumber(dayNumber());
  // January of year 1 has index 12 and December 9999 has 9999 * 12 + 11. From 31 January 2023,
  // adding 13 gives 24289, which splits into year 2024 and month 2, and the day is cut to 29.
  const std::int64_t monthIndex = static_cast<std::int64_t>(civil.year) * 12 + (civil.month - 1) + months;
  if (monthIndex < 12) {
    return MinValue();
  }
  if (monthIndex > 9999LL * 12 + 11) {
    return MaxValue();
  }
  const int year = static_cast<int>(monthIndex / 12);
  const int month = static_cast<int>(monthIndex % 12) + 1;
  const int day = std::min(civil.day, DaysInMonth(year, month));
  return DateTime(Ticks{DayNumberFromCivil(year, month, day) * TimeSpan::TICKS_PER_DAY +
                        _ticks % TimeSpan::TICKS_PER_DAY});
}

std::string DateTime::ToString() const {
  const CivilDate civil = CivilFromDayNumber(dayNumber());
  // The padding to seven digits carries meaning: 5 ticks must print as .0000005, since Parse would
  // read .5 as half a second.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", civil.year, civil.month, civil.day, hour(),
                     minute(), second(), fractionTicks());
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // yyyy-MM-ddTHH:mm:ss
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (text.size() < 19 || !ReadDigits(text, 0, 4, year) || text[4] != '-' || !ReadDigits(text, 5, 2, month) ||
      text[7] != '-' || !ReadDigits(text, 8, 2, day) || text[10] != 'T' || !ReadDigits(text, 11, 2, hour) ||
      text[13] != ':' || !ReadDigits(text, 14, 2, minute) || text[16] != ':' || !ReadDigits(text, 17, 2, second)) {
    return std::nullopt;
  }
  std::size_t at = 19;
  std::int64_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    int digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (++digits > 7) {
        return std::nullopt;
      }
      fraction = fraction * 10 + (text[at] - '0');
      ++at;
    }
    if (digits == 0) {
      return std::nullopt;
    }
    // Scales a short fraction to ticks: ".5" is read as 5 and becomes 5,000,000.
    for (int i = digits; i < 7; ++i) {
      fraction *= 10;
    }
  }
  if (at < text.size() && text[at] == 'Z') {
    ++at;
  }
  if (at != text.size()) {
    return std::nullopt;
  }
  return TryCreate(year, month, day, hour, minute, second, fraction);
}

void to_json(nlohmann::json& json, const DateTime& value) { json = value.ToString(); }
void to_json(nlohmann::ordered_json& json, const DateTime& value) { json = value.ToString(); }
bool ReadJsonValue(const nlohmann::json& json, DateTime& value) { return ReadDateTime(json, value); }
bool ReadJsonValue(const nlohmann::ordered_json& json, DateTime& value) { return ReadDateTime(json, value); }

}  // namespace vestrel

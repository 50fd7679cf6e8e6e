#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/content/TimeSpan.h"

namespace vestrel {

// Sunday = 0 ... Saturday = 6.
enum class DayOfWeek : std::uint8_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date-time: 100-nanosecond ticks since 0001-01-01 00:00 in the proleptic Gregorian
// calendar, up to 9999-12-31 23:59:59.9999999. It carries no time zone: the game clock's times are
// UTC as the server sent them. Arithmetic saturates at the two ends of the range.
//
// Saved as text, "yyyy-MM-ddTHH:mm:ss.fffffff", which reads back to the same tick.
class DateTime {
public:
  static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

  // The earliest value, 0001-01-01 00:00: a fresh record's "never".
  constexpr DateTime() = default;
  // A valid calendar date and time of day; anything else is logged and gives the earliest value
  // (use TryCreate where the parts come from outside).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, std::int64_t fractionTicks = 0);

  static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, std::int64_t fractionTicks = 0);
  static std::optional<DateTime> FromTicks(std::int64_t ticks);
  // Whole seconds of the system clock's epoch, as a parsed HTTP Date gives them.
  static std::optional<DateTime> FromSysSeconds(std::chrono::sys_seconds time);
  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(Ticks{MAX_TICKS}); }

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  constexpr std::int64_t ticks() const { return _ticks; }
  int year() const;
  int month() const;
  int day() const;
  int hour() const { return static_cast<int>(_ticks % TimeSpan::TICKS_PER_DAY / TimeSpan::TICKS_PER_HOUR); }
  int minute() const { return static_cast<int>(_ticks % TimeSpan::TICKS_PER_HOUR / TimeSpan::TICKS_PER_MINUTE); }
  int second() const { return static_cast<int>(_ticks % TimeSpan::TICKS_PER_MINUTE / TimeSpan::TICKS_PER_SECOND); }
  // The ticks past the whole second (0 ... 9 999 999).
  std::int64_t fractionTicks() const { return _ticks % TimeSpan::TICKS_PER_SECOND; }
  DayOfWeek dayOfWeek() const;
  // 1 ... 366.
  int dayOfYear() const;
  // The same day at 00:00.
  DateTime date() const { return DateTime(Ticks{_ticks - _ticks % TimeSpan::TICKS_PER_DAY}); }
  TimeSpan timeOfDay() const { return TimeSpan::FromTicks(_ticks % TimeSpan::TICKS_PER_DAY); }

  // ISO-8601 weeks run Monday to Sunday; week 1 holds the year's first Thursday, so the first days
  // of January can belong to the last week of the year before and the last days of December to
  // week 1 of the next. The week-year is the year the week is counted in.
  int isoWeekOfYear() const;
  int isoWeekYear() const;

  DateTime Add(TimeSpan span) const;
  DateTime AddTicks(std::int64_t ticks) const { return Add(TimeSpan::FromTicks(ticks)); }
  DateTime AddSeconds(std::int64_t seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
  DateTime AddMinutes(std::int64_t minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
  DateTime AddHours(std::int64_t hours) const { return Add(TimeSpan::FromHours(hours)); }
  DateTime AddDays(std::int64_t days) const { return Add(TimeSpan::FromDays(days)); }
  // Calendar months; the day is cut to the end of a shorter month (31 January + 1 month is
  // 28 or 29 February).
  DateTime AddMonths(int months) const;

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Add(-span); }
  TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(_ticks - other._ticks); }
  DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
  DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }
  constexpr auto operator<=>(const DateTime&) const = default;

  // "2023-01-01T00:00:00.0000000": always seven fraction digits, so the text keeps every tick.
  std::string ToString() const;
  // The form above; the fraction may have one to seven digits or be left out, and a final "Z" is
  // accepted. Anything else (another layout, an offset, an impossible date) gives none.
  static std::optional<DateTime> Parse(std::string_view text);

private:
  struct Ticks {
    std::int64_t value;
  };
  constexpr explicit DateTime(Ticks ticks) : _ticks(ticks.value) {}

  // Days since 0001-01-01.
  std::int64_t dayNumber() const { return _ticks / TimeSpan::TICKS_PER_DAY; }

  std::int64_t _ticks = 0;
};

// The saved form is the text of ToString. ReadJsonValue never throws: false for anything but a
// string that Parse accepts (JsonField logs it and keeps the field's fresh value).
void to_json(nlohmann::json& json, const DateTime& value);
void to_json(nlohmann::ordered_json& json, const DateTime& value);
bool ReadJsonValue(const nlohmann::json& json, DateTime& value);
bool ReadJsonValue(const nlohmann::ordered_json& json, DateTime& value);

}  // namespace vestrel

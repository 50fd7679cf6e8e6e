#pragma once

#include <cstdint>
#include <string>

namespace vestrel {

// A signed duration in 100-nanosecond ticks, the resolution of DateTime. Arithmetic saturates at
// the int64 range instead of wrapping, so a corrupt time never turns a long wait into a negative one.
class TimeSpan {
public:
  static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
  static constexpr std::int64_t TICKS_PER_SECOND = 1'000 * TICKS_PER_MILLISECOND;
  static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
  static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
  static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

  constexpr TimeSpan() = default;

  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
  static TimeSpan FromMilliseconds(std::int64_t milliseconds);
  static TimeSpan FromSeconds(std::int64_t seconds);
  static TimeSpan FromMinutes(std::int64_t minutes);
  static TimeSpan FromHours(std::int64_t hours);
  static TimeSpan FromDays(std::int64_t days);
  // days.hh:mm:ss with the parts added up, so FromParts(0, 25, 0, 0) is one day and one hour.
  static TimeSpan FromParts(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds);

  constexpr std::int64_t ticks() const { return _ticks; }

  // The parts of the span, each truncated toward zero and carrying the span's sign.
  std::int64_t days() const { return _ticks / TICKS_PER_DAY; }
  int hours() const { return static_cast<int>((_ticks / TICKS_PER_HOUR) % 24); }
  int minutes() const { return static_cast<int>((_ticks / TICKS_PER_MINUTE) % 60); }
  int seconds() const { return static_cast<int>((_ticks / TICKS_PER_SECOND) % 60); }
  int milliseconds() const { return static_cast<int>((_ticks / TICKS_PER_MILLISECOND) % 1000); }

  // Fractional lengths.
  double totalDays() const { return static_cast<double>(_ticks) / TICKS_PER_DAY; }
  double totalHours() const { return static_cast<double>(_ticks) / TICKS_PER_HOUR; }
  double totalMinutes() const { return static_cast<double>(_ticks) / TICKS_PER_MINUTE; }
  double totalSeconds() const { return static_cast<double>(_ticks) / TICKS_PER_SECOND; }

  TimeSpan operator-() const;
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // [-][d.]hh:mm:ss[.fffffff], the fraction only when there is one: "1.02:03:04", "-00:00:00.5000000".
  std::string ToString() const;

private:
  constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}

  std::int64_t _ticks = 0;
};

}  // namespace vestrel

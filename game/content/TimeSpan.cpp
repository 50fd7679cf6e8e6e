/*
 * Builds spans from whole units, combines them and prints them, all on one signed tick count. The
 * factories and operators go through two helpers that clamp to the int64 limits, and ToString
 * splits the magnitude into parts.
 */
#include "game/content/TimeSpan.h"

#include <fmt/format.h>

#include <limits>

namespace vestrel {

namespace {

constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  if (__builtin_add_overflow(a, b, &result)) {
    // A sum overflows only when both terms have the same sign, so the sign of b alone picks the
    // limit.
    return b > 0 ? MAX : MIN;
  }
  return result;
}

std::int64_t SaturatingMultiply(std::int64_t value, std::int64_t factor) {
  std::int64_t result = 0;
  if (__builtin_mul_overflow(value, factor, &result)) {
    // Equal signs make a positive product, so 20,000,000 days clamps to MAX and minus that many to
    // MIN.
    return (value < 0) == (factor < 0) ? MAX : MIN;
  }
  return result;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(std::int64_t milliseconds) {
  return TimeSpan(SaturatingMultiply(milliseconds, TICKS_PER_MILLISECOND));
}
TimeSpan TimeSpan::FromSeconds(std::int64_t seconds) { return TimeSpan(SaturatingMultiply(seconds, TICKS_PER_SECOND)); }
TimeSpan TimeSpan::FromMinutes(std::int64_t minutes) { return TimeSpan(SaturatingMultiply(minutes, TICKS_PER_MINUTE)); }
TimeSpan TimeSpan::FromHours(std::int64_t hours) { return TimeSpan(SaturatingMultiply(hours, TICKS_PER_HOUR)); }
TimeSpan TimeSpan::FromDays(std::int64_t days) { return TimeSpan(SaturatingMultiply(days, TICKS_PER_DAY)); }

TimeSpan TimeSpan::FromParts(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds) {
  return FromDays(days) + FromHours(hours) + FromMinutes(minutes) + FromSeconds(seconds);
}

// MIN has no positive counterpart in int64, so it becomes MAX.
TimeSpan TimeSpan::operator-() const { return TimeSpan(_ticks == MIN ? MAX : -_ticks); }
TimeSpan TimeSpan::operator+(TimeSpan other) const { return TimeSpan(SaturatingAdd(_ticks, other._ticks)); }
TimeSpan TimeSpan::operator-(TimeSpan other) const { return *this + (-other); }

std::string TimeSpan::ToString() const {
  // Work on the magnitude as unsigned so the most negative span prints too.
  const bool negative = _ticks < 0;
  // Adding 1 before negating keeps MIN in range; the 1 is put back once the number is unsigned.
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(_ticks + 1)) + 1 : static_cast<std::uint64_t>(_ticks);
  const std::uint64_t day = magnitude / TICKS_PER_DAY;
  const std::uint64_t rest = magnitude % TICKS_PER_DAY;
  const std::uint64_t hour = rest / TICKS_PER_HOUR;
  // With 7,384 seconds left after the days, the hour is 2, the 184 seconds past it give minute 3,
  // and second 4 remains.
  const std::uint64_t minute = rest % TICKS_PER_HOUR / TICKS_PER_MINUTE;
  const std::uint64_t second = rest % TICKS_PER_MINUTE / TICKS_PER_SECOND;
  const std::uint64_t fraction = rest % TICKS_PER_SECOND;
  std::string text = negative ? "-" : "";
  if (day > 0) {
    text += fmt::format("{}.", day);
  }
  text += fmt::format("{:02}:{:02}:{:02}", hour, minute, second);
  if (fraction > 0) {
    // Padded to seven digits because one tick is a ten-millionth of a second: 5,000,000 ticks
    // print as .5000000.
    text += fmt::format(".{:07}", fraction);
  }
  return text;
}

}  // namespace vestrel

/*
 * Works out arena score changes, bucket names and week keys from the arguments alone, with no
 * stored state or clock. The score path turns the score gap into a 0 to 1 share of maxScoreChange,
 * then rounds and bounds it. Choosing a bucket parses each key with ArenaBucketNumber, and
 * ArenaWeekKeyAt reduces a time to a UTC date for ArenaWeekKey.
 */
#include "protocol/ArenaRules.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace vestrel::protocol {

namespace {

// Halves to the even neighbour, whatever the floating-point environment says.
int RoundHalfToEven(float value) {
  if (std::isnan(value)) return 0;
  const float below = std::floor(value);
  const float fraction = value - below;
  float result = below;
  if (fraction > 0.5f) {
    result = below + 1.0f;
  } else if (fraction == 0.5f) {
    // 2.5 gives 2 and 3.5 gives 4.
    result = std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
  }
  // 2147483648 is exact as a float while INT32_MAX is not, and converting a float outside int's
  // range is undefined, so the limits are tested first.
  if (result >= 2147483648.0f) return INT32_MAX;
  if (result < -2147483648.0f) return INT32_MIN;
  return static_cast<int>(result);
}

// Lower bound first: a lower bound above the upper one wins.
int Bound(int value, int lower, int upper) {
  if (value < lower) return lower;
  return value > upper ? upper : value;
}

}  // namespace

// Under the default rules an enemy 100 points higher gives 100 / 400 + 0.5 = 0.75, so c = 15: a
// win pays min(15 + 5, 20) = 20 and costs the enemy 15, while a defeat moves 20 - 15 = 5 points.
ArenaScoreChanges ArenaGetScoreChanges(const ArenaScoreRules& rules, int playerScore, int enemyScore, bool isVictory) {
  const auto difference = static_cast<float>(static_cast<std::int64_t>(enemyScore) - playerScore);
  const auto span = static_cast<float>(static_cast<std::int64_t>(rules.maxScoreDifference) * 2);
  float t = span > 0.0f ? difference / span + 0.5f : (difference > 0.0f ? 1.0f : difference < 0.0f ? 0.0f : 0.5f);
  t = std::clamp(t, 0.0f, 1.0f);
  const float scaled = t * static_cast<float>(rules.maxScoreChange);
  const int c = Bound(RoundHalfToEven(scaled), rules.minVictoryScoreChange, rules.maxScoreChange);
  if (isVictory) {
    return {std::min(c + rules.scoreWinBonus, rules.maxScoreChange), -c};
  }
  const int d = Bound(rules.maxScoreChange - c, rules.minDefeatScoreChange, rules.maxScoreChange);
  return {-d, d};
}

std::optional<int> ArenaBucketNumber(std::string_view key, std::string_view serverPrefix) {
  // The size test leaves at least one character after the prefix, which front() below needs.
  if (key.size() <= serverPrefix.size() || key.substr(0, serverPrefix.size()) != serverPrefix) return std::nullopt;
  const std::string_view digits = key.substr(serverPrefix.size());
  if (digits.front() < '1' || digits.front() > '9') return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

std::string ArenaChooseServerName(const std::vector<std::pair<std::string, int>>& bucketsWithCounts,
                                  std::string_view serverPrefix, int maxPlayersPerServer) {
  const std::pair<std::string, int>* highest = nullptr;
  int highestNumber = 0;
  for (const auto& bucket : bucketsWithCounts) {
    const auto number = ArenaBucketNumber(bucket.first, serverPrefix);
    // Numbers are compared, not texts, so server_10 beats server_9.
    if (number && *number > highestNumber) {
      highestNumber = *number;
      highest = &bucket;
    }
  }
  const std::string prefix(serverPrefix);
  if (highest == nullptr) return prefix + "1";
  if (highest->second < maxPlayersPerServer) return highest->first;
  return prefix + std::to_string(static_cast<long long>(highestNumber) + 1);
}

// When 1 January is a Wednesday following a leap year, its Monday is 30 December, day 365, and 365
// / 7 + 1 = 53, so the key carries the old year and 53.
std::string ArenaWeekKey(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)};
  const weekday wd{date};
  // c_encoding counts Sunday as 0, so Sunday comes out as 6 days after its Monday, not the day
  // before the next.
  const int sinceMonday = static_cast<int>((wd.c_encoding() + 6) % 7);
  const sys_days monday = date - days(sinceMonday);
  const year_month_day ymd{monday};
  const sys_days firstOfYear{ymd.year() / January / 1};
  const int dayOfYear = static_cast<int>((monday - firstOfYear).count()) + 1;
  const int n = dayOfYear / 7 + 1;
  return std::string(ARENA_WEEK_PREFIX) + std::to_string(static_cast<int>(ymd.year())) + "_" + std::to_string(n);
}

std::string ArenaWeekKeyAt(long long epochSeconds) {
  using namespace std::chrono;
  // floor, unlike a truncating cast, puts second -1 on the day before the epoch.
  const sys_days date = floor<days>(sys_seconds{seconds{epochSeconds}});
  const year_month_day ymd{date};
  return ArenaWeekKey(static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                      static_cast<unsigned>(ymd.day()));
}

}  // namespace vestrel::protocol

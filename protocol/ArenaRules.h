#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The arena's rules that the game and the server must apply alike: the score changes of a battle,
// the choice of a week's bucket and the week key.
namespace vestrel::protocol {

inline constexpr std::string_view ARENA_WEEK_PREFIX = "00_";
inline constexpr std::string_view ARENA_SERVER_PREFIX = "server_";
inline constexpr int ARENA_MAX_PLAYERS_PER_SERVER = 300;
inline constexpr int ARENA_START_SCORE = 1000;

struct ArenaScoreRules {
  int minVictoryScoreChange = 1;
  int minDefeatScoreChange = 5;
  int maxScoreChange = 20;
  int maxScoreDifference = 200;
  int scoreWinBonus = 5;
};

struct ArenaScoreChanges {
  int playerScoreIncrease = 0;
  int enemyScoreIncrease = 0;
  bool operator==(const ArenaScoreChanges&) const = default;
};

// Single precision, halves to even; every change within [-maxScoreChange, maxScoreChange].
ArenaScoreChanges ArenaGetScoreChanges(const ArenaScoreRules& rules, int playerScore, int enemyScore, bool isVictory);

// The decimal number after the prefix; none for any other key (no digits, a sign or a leading
// zero, too large).
std::optional<int> ArenaBucketNumber(std::string_view key, std::string_view serverPrefix);
// The highest-numbered bucket while it has room, else the number above it; prefix + "1" when the
// week has no bucket.
std::string ArenaChooseServerName(const std::vector<std::pair<std::string, int>>& bucketsWithCounts,
                                  std::string_view serverPrefix, int maxPlayersPerServer);

// The week key of a civil date (UTC): "00_" + the year of the week's Monday + "_" + (that
// Monday's day of the year, counted from 1, / 7 + 1).
std::string ArenaWeekKey(int year, unsigned month, unsigned day);
// The same for seconds since the epoch.
std::string ArenaWeekKeyAt(long long epochSeconds);

}  // namespace vestrel::protocol

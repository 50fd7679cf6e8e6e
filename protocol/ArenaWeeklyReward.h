#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "protocol/ArenaRules.h"

// The weekly rank reward as the server pays it: the final rank in last week's bucket, its band and
// the arena settings the server reads from the game's settings asset.
namespace vestrel::protocol {

struct ArenaRankBand {
  int minRank = 1;
  int maxRank = 1;
  int jadeReward = 0;
  int arenaTokenReward = 0;
};

// What the server takes from the arena settings asset (and the start score from the global one).
struct ArenaServerSettings {
  ArenaScoreRules rules;
  int startScore = ARENA_START_SCORE;
  int maxPlayersPerServer = ARENA_MAX_PLAYERS_PER_SERVER;
  std::string serverPrefix = std::string(ARENA_SERVER_PREFIX);
  std::vector<ArenaRankBand> bands;
};

// Reads the asset's fields over the defaults; a field of the wrong type or out of range is an
// error (none returned, the reason in error). globalSettings may be null.
std::optional<ArenaServerSettings> ArenaServerSettingsFromAssets(const nlohmann::json& arenaSettings,
                                                                 const nlohmann::json* globalSettings,
                                                                 std::string& error);

// The first band holding the rank, else the last band; none without bands or for a rank below 1.
std::optional<ArenaRankBand> ArenaBandOfRank(const std::vector<ArenaRankBand>& bands, int rank);

// The rank (1 = best) of uid in a bucket node (user id -> record) as the bucket reads ordered by
// score and reversed: highest score first, equal scores in descending key order, records without
// an integer score last. 0 when uid is not in the bucket.
int ArenaRankInBucket(const nlohmann::json& bucket, const std::string& uid);

// Last week's key for a time: the week key of seven days earlier.
std::string ArenaLastWeekKeyAt(long long epochSeconds);
// The older scheme's key of a week: the same without the "00_" in front.
std::string ArenaOldWeekKey(const std::string& weekKey);

}  // namespace vestrel::protocol

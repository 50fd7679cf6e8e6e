/*
 * Reads the arena settings out of JSON and works out a player's rank, reward band and last week's
 * key. Settings start from the struct defaults and ReadInt overwrites the fields that are present;
 * the first bad one ends the reading with its reason in error. The rank from ArenaRankInBucket
 * fits ArenaBandOfRank, as its 0 for an absent player gives no band.
 */
#include "protocol/ArenaWeeklyReward.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

namespace vestrel::protocol {

namespace {

using nlohmann::json;

bool ReadInt(const json& object, const char* key, int lowest, int& out, std::string& error) {
  const auto it = object.find(key);
  // An absent key succeeds and leaves out alone, which is how the defaults survive.
  if (it == object.end()) return true;
  // The range is tested as long long, before the narrowing to int; 5.0 is stored as a float and
  // refused.
  if (!it->is_number_integer() || it->get<long long>() < lowest || it->get<long long>() > INT_MAX) {
    error = std::string(key) + " must be an integer of at least " + std::to_string(lowest);
    return false;
  }
  out = it->get<int>();
  return true;
}

}  // namespace

std::optional<ArenaServerSettings> ArenaServerSettingsFromAssets(const json& arena, const json* global,
                                                                 std::string& error) {
  ArenaServerSettings s;
  if (!arena.is_object()) {
    error = "the arena settings are not an object";
    return std::nullopt;
  }
  auto& r = s.rules;
  if (!ReadInt(arena, "_maxPlayersPerServer", 1, s.maxPlayersPerServer, error) ||
      !ReadInt(arena, "_minVictoryScoreChange", 0, r.minVictoryScoreChange, error) ||
      !ReadInt(arena, "_minDefeatScoreChange", 0, r.minDefeatScoreChange, error) ||
      !ReadInt(arena, "_maxScoreChange", 1, r.maxScoreChange, error) ||
      !ReadInt(arena, "_maxScoreDifference", 1, r.maxScoreDifference, error) ||
      !ReadInt(arena, "_scoreWinBonus", 0, r.scoreWinBonus, error))
    return std::nullopt;
  if (const auto it = arena.find("_serverPrefix"); it != arena.end()) {
    if (!it->is_string() || it->get<std::string>().empty()) {
      error = "_serverPrefix must be a non-empty text";
      return std::nullopt;
    }
    s.serverPrefix = it->get<std::string>();
  }
  if (const auto it = arena.find("_rankRewardData"); it != arena.end()) {
    if (!it->is_array()) {
      error = "_rankRewardData must be a list";
      return std::nullopt;
    }
    for (const json& entry : *it) {
      ArenaRankBand band;
      if (!entry.is_object() || !ReadInt(entry, "_minRank", 1, band.minRank, error) ||
          !ReadInt(entry, "_maxRank", 1, band.maxRank, error) ||
          !ReadInt(entry, "_jadeReward", 0, band.jadeReward, error) ||
          !ReadInt(entry, "_arenaTokenReward", 0, band.arenaTokenReward, error)) {
        // ReadInt has set its own reason; an entry that is no object arrives here without one.
        // This relies on error being empty on entry.
        if (error.empty()) error = "a rank band is not an object";
        return std::nullopt;
      }
      s.bands.push_back(band);
    }
  }
  if (global != nullptr && global->is_object() && !ReadInt(*global, "_arenaStartScore", INT_MIN, s.startScore, error))
    return std::nullopt;
  return s;
}

std::optional<ArenaRankBand> ArenaBandOfRank(const std::vector<ArenaRankBand>& bands, int rank) {
  if (bands.empty() || rank < 1) return std::nullopt;
  for (const auto& band : bands) {
    if (band.minRank <= rank && rank <= band.maxRank) return band;
  }
  // With bands 1 to 1 and 2 to 10, rank 50 still gets the second; the list's order decides, not
  // the numbers.
  return bands.back();
}

int ArenaRankInBucket(const json& bucket, const std::string& uid) {
  // Indexing a const object by an absent key is undefined, so contains comes before bucket[uid].
  if (!bucket.is_object() || !bucket.contains(uid)) return 0;
  auto scoreOf = [](const json& record) -> std::optional<long long> {
    if (!record.is_object()) return std::nullopt;
    const auto it = record.find("_arenaScore");
    if (it == record.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<long long>();
  };
  const auto mine = scoreOf(bucket[uid]);
  int above = 0;
  for (auto it = bucket.begin(); it != bucket.end(); ++it) {
    if (it.key() == uid) continue;
    const auto theirs = scoreOf(it.value());
    bool ahead = false;
    if (theirs && mine) {
      // Keys differ, so no two players share a rank: with a = 10, b = 10 and c = 5, b is 1, a is 2
      // and c is 3.
      ahead = *theirs > *mine || (*theirs == *mine && it.key() > uid);
    } else if (theirs) {
      ahead = true;  // a record without a score stands below every scored one
    } else if (!mine) {
      ahead = it.key() > uid;
    }
    if (ahead) ++above;
  }
  return above + 1;
}

// Going back in time rather than lowering the number carries over the year end: the week before
// number 1 can be 53 of the old year.
std::string ArenaLastWeekKeyAt(long long epochSeconds) { return ArenaWeekKeyAt(epochSeconds - 7LL * 86400); }

std::string ArenaOldWeekKey(const std::string& weekKey) {
  // rfind from position 0 matches only at the start, so a key without the prefix comes back
  // unchanged.
  return weekKey.rfind(ARENA_WEEK_PREFIX, 0) == 0 ? weekKey.substr(ARENA_WEEK_PREFIX.size()) : weekKey;
}

}  // namespace vestrel::protocol

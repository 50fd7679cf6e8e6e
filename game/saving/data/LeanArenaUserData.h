#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/cards/CardData.h"
#include "game/content/DateTime.h"
#include "game/content/FieldEntry.h"
#include "game/saving/data/ArenaUserData.h"

namespace vestrel {

class HeroSO;

// The short record of a player in a week's bucket: everything a ranking row shows, no cards. The
// user id is the node's key, so it is not among the stored fields.
class LeanArenaUserData {
public:
  static constexpr std::string_view str_deckPower = "_deckPower";

  LeanArenaUserData() = default;
  LeanArenaUserData(std::string displayName, std::string heroName, int heroLevel, int arenaScore, int deckPower,
                    int cardBacksideIndex);
  // The player's own short record: the same 20-card rule and values as the full one, plus the
  // deck's power.
  LeanArenaUserData(const std::vector<CardData>& cardData, const HeroSO* hero, int cardBacksideIndex,
                    const ArenaOwnFacts& facts);

  void SetUserID(std::string key) { _userId = std::move(key); }
  void SetOfflineRank(int rank);
  void AddArenaScoreOffline(int amount);

  const std::string& userId() const { return _userId; }
  int offlineRank() const { return _offlineRank; }
  const DateTime& dateTimeWhenRead() const { return _dateTimeWhenRead; }

  // The short key-value form; the score only on the week's first write.
  nlohmann::ordered_json GetChildValues(bool firstWrite) const;
  // From a bucket child's JSON and its key; none for anything that is not an object.
  static std::optional<LeanArenaUserData> FromJson(const nlohmann::json& json, std::string key);

#define VESTREL_LEAN_ARENA_USER_DATA_FIELDS(FIELD) \
  FIELD(std::string, displayName, {})               \
  FIELD(std::string, heroName, {})                  \
  FIELD(int, heroLevel, 0)                          \
  FIELD(int, arenaScore, 0)                         \
  FIELD(int, deckPower, 0)                          \
  FIELD(int, cardBacksideIndex, 0)
  VESTREL_RECORD_FIELDS(LeanArenaUserData, VESTREL_LEAN_ARENA_USER_DATA_FIELDS);

  std::string _userId;
  int _offlineRank = 0;
  DateTime _dateTimeWhenRead;
};

}  // namespace vestrel

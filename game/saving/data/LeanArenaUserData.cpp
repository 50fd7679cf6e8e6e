/*
 * Turns one ranking row of an arena bucket into JSON and back. A row comes either from a bucket
 * child's JSON with its key passed beside it, or from the player's own deck and facts. The offline
 * rank and its read time stand outside the field list, so neither GetChildValues nor FromJson
 * carries them.
 */
#include "game/saving/data/LeanArenaUserData.h"

#include <nlohmann/json.hpp>

#include "game/cards/HeroSO.h"
#include "game/cards/Utilities.h"
#include "game/content/FieldList.h"
#include "game/utilities/GameLimits.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

LeanArenaUserData::LeanArenaUserData(std::string displayName, std::string heroName, int heroLevel, int arenaScore,
                                     int deckPower, int cardBacksideIndex)
    : _displayName(std::move(displayName)),
      _heroName(std::move(heroName)),
      _heroLevel(heroLevel),
      _arenaScore(arenaScore),
      _deckPower(deckPower),
      _cardBacksideIndex(cardBacksideIndex) {}

LeanArenaUserData::LeanArenaUserData(const std::vector<CardData>& cardData, const HeroSO* hero, int cardBacksideIndex,
                                     const ArenaOwnFacts& facts) {
  // A deck of any other size leaves each member at its default: the user id stays empty, and score
  // and power stay 0.
  if (cardData.size() != static_cast<std::size_t>(GameLimits::STANDARD_DECK_SIZE)) {
    return;
  }
  _userId = facts.userId;
  _displayName = facts.displayName;
  _heroName = hero != nullptr ? hero->objectName() : std::string();
  _heroLevel = facts.heroLevel;
  _arenaScore = facts.startScore;
  _cardBacksideIndex = cardBacksideIndex;
  _deckPower = Utilities::GetPower(cardData);
}

// The time is stamped together with the rank, so it tells how old that rank is.
void LeanArenaUserData::SetOfflineRank(int rank) {
  _offlineRank = rank;
  _dateTimeWhenRead = TimeSystem::currentDateTime();
}

void LeanArenaUserData::AddArenaScoreOffline(int amount) { _arenaScore += amount; }

nlohmann::ordered_json LeanArenaUserData::GetChildValues(bool firstWrite) const {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  values[std::string(ArenaUserData::str_displayName)] = _displayName;
  values[std::string(ArenaUserData::str_heroLevel)] = _heroLevel;
  values[std::string(ArenaUserData::str_heroName)] = _heroName;
  values[std::string(ArenaUserData::str_cardBacksideIndex)] = _cardBacksideIndex;
  // Later writes leave the score key out altogether, so they carry no score that could replace the
  // stored one.
  if (firstWrite) {
    values[std::string(ArenaUserData::str_arenaScore)] = _arenaScore;
  }
  values[std::string(str_deckPower)] = _deckPower;
  return values;
}

std::optional<LeanArenaUserData> LeanArenaUserData::FromJson(const nlohmann::json& json, std::string key) {
  if (!json.is_object()) {
    return std::nullopt;
  }
  LeanArenaUserData record;
  FieldList::Load(json, record, RecordName());
  // Children of the older full layout ("_userId", "_leanCardData") are not part of the short record.
  record._unknownFields = {};
  // Set after the load, because the field list has no user id to fill it from.
  record._userId = std::move(key);
  return record;
}

}  // namespace vestrel

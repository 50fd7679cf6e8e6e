/*
 * Moves an arena player's record between full cards, lean cards and JSON. The lean list is the
 * stored form of the deck, and _cardData is a working copy that GetCardData fills from it on first
 * use. Changes go the other way: SetCards replaces the full cards and rebuilds the lean list, so
 * both describe the same deck. The JSON writers read only the lean list.
 */
#include "game/saving/data/ArenaUserData.h"

#include <nlohmann/json.hpp>

#include "game/cards/HeroSO.h"
#include "game/content/FieldList.h"
#include "game/saving/data/LeanArenaUserData.h"
#include "game/utilities/GameLimits.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

ArenaUserData::ArenaUserData(std::string userId, std::string displayName, std::string heroName, int heroLevel,
                             int arenaScore, int cardBacksideIndex, LeanCards leanCardData)
    : _userId(std::move(userId)),
      _displayName(std::move(displayName)),
      _heroName(std::move(heroName)),
      _heroLevel(heroLevel),
      _arenaScore(arenaScore),
      _cardBacksideIndex(cardBacksideIndex),
      _leanCardData(std::move(leanCardData)) {}

ArenaUserData::ArenaUserData(const std::vector<CardData>& cardData, const HeroSO* hero, int cardBacksideIndex,
                             const ArenaOwnFacts& facts) {
  // The size is checked before any field is set, so a deck of 19 cards leaves the defaults, with
  // an empty user id and an empty lean list.
  if (cardData.size() != static_cast<std::size_t>(GameLimits::STANDARD_DECK_SIZE)) {
    return;
  }
  _userId = facts.userId;
  _displayName = facts.displayName;
  _heroName = hero != nullptr ? hero->objectName() : std::string();
  _heroLevel = facts.heroLevel;
  _arenaScore = facts.startScore;
  _cardBacksideIndex = cardBacksideIndex;
  _cardData = cardData;
  SaveLeanCardData();
}

// A short record brings a deck power but no cards, so GetCardData returns an empty list until
// SetCards is called.
ArenaUserData::ArenaUserData(const LeanArenaUserData& lean)
    : _userId(lean.userId()),
      _displayName(lean.displayName()),
      _heroName(lean.heroName()),
      _heroLevel(lean.heroLevel()),
      _arenaScore(lean.arenaScore()),
      _cardBacksideIndex(lean.cardBacksideIndex()),
      _deckPower(lean.deckPower()) {}

const std::vector<CardData>& ArenaUserData::GetCardData() const {
  // A const call may fill the cache here, which is why _cardData is mutable. The returned
  // reference is to the member itself, so a later SetCards changes what it shows.
  if (_cardData.empty()) {
    _cardData.reserve(_leanCardData.size());
    for (const auto& lean : _leanCardData) {
      _cardData.emplace_back(lean);
    }
  }
  return _cardData;
}

// Needs _cardData to be filled: on a record whose deck is still only in lean form, this would
// replace that deck with an empty list.
void ArenaUserData::SaveLeanCardData() {
  LeanCards lean;
  lean.reserve(_cardData.size());
  for (const auto& card : _cardData) {
    lean.emplace_back(card);
  }
  _leanCardData = std::move(lean);
}

void ArenaUserData::SetCards(std::vector<CardData> cards) {
  _cardData = std::move(cards);
  SaveLeanCardData();
}

void ArenaUserData::SetOfflineRank(int rank) {
  _offlineRank = rank;
  _dateTimeWhenRead = TimeSystem::currentDateTime();
}

void ArenaUserData::AddArenaScoreOffline(int amount) { _arenaScore += amount; }

nlohmann::ordered_json ArenaUserData::GetChildValues(bool firstWrite) const {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  values[std::string(str_displayName)] = _displayName;
  values[std::string(str_heroLevel)] = _heroLevel;
  values[std::string(str_heroName)] = _heroName;
  values[std::string(str_cardBacksideIndex)] = _cardBacksideIndex;
  // Later writes leave out the user id and the score, so they carry no value for either.
  if (firstWrite) {
    values[std::string(str_userId)] = _userId;
    values[std::string(str_arenaScore)] = _arenaScore;
  }
  for (std::size_t i = 0; i < _leanCardData.size(); ++i) {
    values[std::string(str_leanCardData) + std::to_string(i)] = _leanCardData[i].ToDictionary();
  }
  return values;
}

std::string ArenaUserData::ToJsonText() const {
  // Only the stored fields: a record read from an older layout may carry keys it does not know.
  ArenaUserData clean(_userId, _displayName, _heroName, _heroLevel, _arenaScore, _cardBacksideIndex, _leanCardData);
  return FieldList::WriteText(clean);
}

std::optional<ArenaUserData> ArenaUserData::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) {
    return std::nullopt;
  }
  ArenaUserData record;
  // A bucket record of the older layout keeps its cards as an object keyed "0" ... "19".
  if (auto cards = json.find("_leanCardData"); cards != json.end() && cards->is_object()) {
    nlohmann::json copy = json;
    nlohmann::json list = nlohmann::json::array();
    // Looking the keys up by number keeps the deck order, as the sorted object would give "10"
    // before "2". The walk ends at the first gap: keys "0", "1" and "3" give two cards.
    for (int i = 0;; ++i) {
      auto card = cards->find(std::to_string(i));
      if (card == cards->end()) {
        break;
      }
      list.push_back(*card);
    }
    copy["_leanCardData"] = std::move(list);
    FieldList::Load(copy, record, RecordName());
  } else {
    FieldList::Load(json, record, RecordName());
  }
  record._unknownFields = {};
  return record;
}

}  // namespace vestrel

#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/cards/CardData.h"
#include "game/cards/LeanCardData.h"
#include "game/content/DateTime.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

class HeroSO;
class LeanArenaUserData;

// What the player's own record takes from outside the deck: the database user id, the arena
// name, the hero level and the week's start score.
struct ArenaOwnFacts {
  std::string userId;
  std::string displayName;
  int heroLevel = 1;
  int startScore = 0;
};

// One arena player as the hosted database stores them: who, which hero at which level, the arena
// score, the card back and the defence deck in its lean form. The rank in the last list read, the
// deck power of a short record and the time of that read live in memory only.
class ArenaUserData {
public:
  using LeanCards = std::vector<LeanCardData>;

  static constexpr std::string_view str_displayName = "_displayName";
  static constexpr std::string_view str_userId = "_userId";
  static constexpr std::string_view str_heroName = "_heroName";
  static constexpr std::string_view str_heroLevel = "_heroLevel";
  static constexpr std::string_view str_arenaScore = "_arenaScore";
  static constexpr std::string_view str_cardBacksideIndex = "_cardBacksideIndex";
  static constexpr std::string_view str_leanCardData = "/_leanCardData/";

  ArenaUserData() = default;
  ArenaUserData(std::string userId, std::string displayName, std::string heroName, int heroLevel, int arenaScore,
                int cardBacksideIndex, LeanCards leanCardData);
  // The player's own record for a write, at the start score. Only a deck of exactly 20 cards makes
  // one; any other count leaves every field empty (no user id), which a writer takes as nothing to
  // write.
  ArenaUserData(const std::vector<CardData>& cardData, const HeroSO* hero, int cardBacksideIndex,
                const ArenaOwnFacts& facts);
  explicit ArenaUserData(const LeanArenaUserData& lean);

  // The deck as card records: the cards set, or else made from the lean records and kept.
  const std::vector<CardData>& GetCardData() const;
  void SaveLeanCardData();
  void SetCards(std::vector<CardData> cards);
  // Also stamps the read time with the game clock, whether or not the rank changed.
  void SetOfflineRank(int rank);
  void AddArenaScoreOffline(int amount);
  void SetArenaScore(int value) { _arenaScore = value; }
  void SetBacksideIndex(int index) { _cardBacksideIndex = index; }

  int offlineRank() const { return _offlineRank; }
  int deckPower() const { return _deckPower; }
  const DateTime& dateTimeWhenRead() const { return _dateTimeWhenRead; }
  bool leanCardDataEmpty() const { return _leanCardData.empty(); }

  // The older full key-value form of a bucket record: keys may hold '/', one child per card.
  nlohmann::ordered_json GetChildValues(bool firstWrite) const;
  // The defence set-up's JSON text: the seven stored fields in order.
  std::string ToJsonText() const;
  // From a record's JSON (an object): unknown keys ignored, missing ones empty. None for anything
  // that is not an object.
  static std::optional<ArenaUserData> FromJson(const nlohmann::json& json);

#define VESTREL_ARENA_USER_DATA_FIELDS(FIELD) \
  FIELD(std::string, userId, {})               \
  FIELD(std::string, displayName, {})          \
  FIELD(std::string, heroName, {})             \
  FIELD(int, heroLevel, 1)                     \
  FIELD(int, arenaScore, 0)                    \
  FIELD(int, cardBacksideIndex, 0)             \
  FIELD(LeanCards, leanCardData, {})
  VESTREL_RECORD_FIELDS(ArenaUserData, VESTREL_ARENA_USER_DATA_FIELDS);

  mutable std::vector<CardData> _cardData;
  int _offlineRank = 0;
  int _deckPower = 0;
  DateTime _dateTimeWhenRead;
};

}  // namespace vestrel

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/cards/CardData.h"
#include "game/cards/LeanCardData.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

// One arena player as the hosted database stores them: who, which hero at which level, the arena
// score, the card back and the defence deck in its lean form.
class ArenaUserData {
public:
  using LeanCards = std::vector<LeanCardData>;

  ArenaUserData() = default;
  ArenaUserData(std::string userId, std::string displayName, std::string heroName, int heroLevel, int arenaScore,
                int cardBacksideIndex, LeanCards leanCardData);

  // The deck as card records, made once from the lean records and kept.
  const std::vector<CardData>& GetCardData() const;

#define VESTREL_ARENA_USER_DATA_FIELDS(FIELD) \
  FIELD(std::string, userId, {})               \
  FIELD(std::string, displayName, {})          \
  FIELD(std::string, heroName, {})             \
  FIELD(int, heroLevel, 1)                     \
  FIELD(int, arenaScore, 0)                    \
  FIELD(int, cardBacksideIndex, 0)             \
  FIELD(LeanCards, leanCardData, {})
  VESTREL_RECORD_FIELDS(ArenaUserData, VESTREL_ARENA_USER_DATA_FIELDS);

  mutable std::optional<std::vector<CardData>> _cardData;
};

}  // namespace vestrel

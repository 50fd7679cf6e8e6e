#include "game/saving/data/ArenaUserData.h"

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

const std::vector<CardData>& ArenaUserData::GetCardData() const {
  if (!_cardData) {
    std::vector<CardData> cards;
    cards.reserve(_leanCardData.size());
    for (const auto& lean : _leanCardData) {
      cards.emplace_back(lean);
    }
    _cardData = std::move(cards);
  }
  return *_cardData;
}

}  // namespace vestrel

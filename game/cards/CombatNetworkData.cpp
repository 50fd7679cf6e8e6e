/*
 * Builds one duel player's record from live cards or from values already cut to 16 bits, turns it
 * back into cards, and compares two records. Live values pass through Narrow on the way in, while
 * the second constructor stores what it is given. GetCardData rebuilds cards from the stored
 * entries, so it yields the narrowed numbers. Both directions keep deck order, and equality
 * depends on it.
 */
#include "game/cards/CombatNetworkData.h"

#include "game/cards/CardData.h"

namespace vestrel {

namespace {
// Wraps instead of clamping: 70000 becomes 4464 and 40000 becomes -25536. An effect index of -1
// masks to 65535 and comes back as -1, so "no effect" survives the trip.
std::int16_t Narrow(int value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF)); }
}  // namespace

CombatNetworkData::CardNetwordData::CardNetwordData(const CardData& cardData)
    : _objectName(cardData.objectName()),
      _level(Narrow(cardData.level())),
      _effectMaterialIndex(Narrow(cardData.effectMaterialIndex())) {}

CombatNetworkData::CombatNetworkData(std::string displayName, std::string heroName, int heroLevel,
                                     int cardBacksideIndex, int rank, int backgroundType, bool hostStartsTurn,
                                     const std::vector<CardData>& cards)
    : _displayName(std::move(displayName)),
      _heroName(std::move(heroName)),
      _heroLevel(Narrow(heroLevel)),
      _cardBacksideIndex(Narrow(cardBacksideIndex)),
      _rank(Narrow(rank)),
      _backgroundType(Narrow(backgroundType)),
      _hostStartsTurn(hostStartsTurn) {
  _leanCardNetworkData.reserve(cards.size());
  for (const CardData& card : cards) {
    // Picks the explicit CardNetwordData constructor, which narrows level and effect index for
    // each card.
    _leanCardNetworkData.emplace_back(card);
  }
}

CombatNetworkData::CombatNetworkData(std::string displayName, std::string heroName, std::int16_t heroLevel,
                                     std::int16_t cardBacksideIndex, std::int16_t rank, std::int16_t backgroundType,
                                     bool hostStartsTurn, std::vector<CardNetwordData> cards)
    : _displayName(std::move(displayName)),
      _heroName(std::move(heroName)),
      _heroLevel(heroLevel),
      _cardBacksideIndex(cardBacksideIndex),
      _rank(rank),
      _backgroundType(backgroundType),
      _hostStartsTurn(hostStartsTurn),
      _leanCardNetworkData(std::move(cards)) {}

std::vector<CardData> CombatNetworkData::GetCardData() const {
  std::vector<CardData> cards;
  cards.reserve(_leanCardNetworkData.size());
  for (const CardNetwordData& entry : _leanCardNetworkData) {
    cards.emplace_back(entry);
  }
  return cards;
}

bool CombatNetworkData::operator==(const CombatNetworkData& other) const {
  if (_displayName != other._displayName || _heroName != other._heroName || _heroLevel != other._heroLevel ||
      _cardBacksideIndex != other._cardBacksideIndex || _rank != other._rank ||
      _backgroundType != other._backgroundType || _hostStartsTurn != other._hostStartsTurn ||
      _leanCardNetworkData.size() != other._leanCardNetworkData.size()) {
    return false;
  }
  // The sizes were found equal above, so one index serves both lists. The same cards in another
  // order make the records unequal.
  for (std::size_t i = 0; i < _leanCardNetworkData.size(); ++i) {
    const auto& a = _leanCardNetworkData[i];
    const auto& b = other._leanCardNetworkData[i];
    if (a.objectName() != b.objectName() || a.level() != b.level() ||
        a.effectMaterialIndex() != b.effectMaterialIndex()) {
      return false;
    }
  }
  return true;
}

}  // namespace vestrel

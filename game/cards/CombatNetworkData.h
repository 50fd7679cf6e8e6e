#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/content/FieldEntry.h"

namespace vestrel {

class CardData;

// What the two peers of a realtime duel exchange about each other: who the player is and the deck
// it brings, in draw order. A plain value, copied whole; the field order is the wire order.
class CombatNetworkData {
public:
  // One card of a duel player's deck. Level and effect travel as 16-bit numbers.
  class CardNetwordData {
  public:
    CardNetwordData() = default;
    CardNetwordData(std::string objectName, std::int16_t level, std::int16_t effectMaterialIndex)
        : _objectName(std::move(objectName)), _level(level), _effectMaterialIndex(effectMaterialIndex) {}
    explicit CardNetwordData(const CardData& cardData);

    // effectMaterialIndex: -1 = no effect.
#define VESTREL_CARD_NETWORD_DATA_FIELDS(FIELD) \
  FIELD(std::string, objectName, {})            \
  FIELD(std::int16_t, level, 1)                 \
  FIELD(std::int16_t, effectMaterialIndex, -1)
    VESTREL_RECORD_FIELDS(CardNetwordData, VESTREL_CARD_NETWORD_DATA_FIELDS);
  };

  // The empty record: no player on that side.
  CombatNetworkData() = default;
  // The integers keep only their low 16 bits.
  CombatNetworkData(std::string displayName, std::string heroName, int heroLevel, int cardBacksideIndex, int rank,
                    int backgroundType, bool hostStartsTurn, const std::vector<CardData>& cards);
  // Already narrowed, as the decoder reads them.
  CombatNetworkData(std::string displayName, std::string heroName, std::int16_t heroLevel,
                    std::int16_t cardBacksideIndex, std::int16_t rank, std::int16_t backgroundType,
                    bool hostStartsTurn, std::vector<CardNetwordData> cards);

  const std::string& displayName() const { return _displayName; }
  const std::string& heroName() const { return _heroName; }
  std::int16_t heroLevel() const { return _heroLevel; }
  std::int16_t cardBacksideIndex() const { return _cardBacksideIndex; }
  std::int16_t rank() const { return _rank; }
  std::int16_t backgroundType() const { return _backgroundType; }
  bool hostStartsTurn() const { return _hostStartsTurn; }
  const std::vector<CardNetwordData>& leanCardNetworkData() const { return _leanCardNetworkData; }

  // A record with no hero level stands for no player, whatever else it holds.
  bool isValid() const { return _heroLevel > 0; }
  // A new list, one card per entry in deck order.
  std::vector<CardData> GetCardData() const;

  bool operator==(const CombatNetworkData& other) const;

private:
  std::string _displayName;
  std::string _heroName;
  std::int16_t _heroLevel = 0;
  std::int16_t _cardBacksideIndex = 0;
  std::int16_t _rank = 0;
  std::int16_t _backgroundType = 0;
  bool _hostStartsTurn = false;
  std::vector<CardNetwordData> _leanCardNetworkData;
};

}  // namespace vestrel

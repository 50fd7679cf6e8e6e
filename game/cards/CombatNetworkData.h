#pragma once

#include <cstdint>
#include <string>

#include "game/content/FieldEntry.h"

namespace vestrel {

// What the two peers of a realtime duel exchange about each other. Only the deck's card entry is
// needed by the card records; the duel code adds its own entries here.
class CombatNetworkData {
public:
  // One card of a duel player's deck. Level and effect travel as 16-bit numbers.
  class CardNetwordData {
  public:
    CardNetwordData() = default;
    CardNetwordData(std::string objectName, std::int16_t level, std::int16_t effectMaterialIndex)
        : _objectName(std::move(objectName)), _level(level), _effectMaterialIndex(effectMaterialIndex) {}

    // effectMaterialIndex: -1 = no effect.
#define VESTREL_CARD_NETWORD_DATA_FIELDS(FIELD) \
  FIELD(std::string, objectName, {})            \
  FIELD(std::int16_t, level, 1)                 \
  FIELD(std::int16_t, effectMaterialIndex, -1)
    VESTREL_RECORD_FIELDS(CardNetwordData, VESTREL_CARD_NETWORD_DATA_FIELDS);
  };
};

}  // namespace vestrel

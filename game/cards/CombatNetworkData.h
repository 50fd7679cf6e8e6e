#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "game/cards/CardValuesJson.h"

namespace vestrel {

// What the two peers of a realtime duel exchange about each other. Only the deck's card entry is
// needed by the card records; the duel code adds its own entries here.
class CombatNetworkData {
public:
  // One card of a duel player's deck. Level and effect travel as 16-bit numbers.
  struct CardNetwordData {
    std::string _objectName;
    std::int16_t _level = 1;
    std::int16_t _effectMaterialIndex = -1;  // -1 = no effect

    const std::string& objectName() const { return _objectName; }
    std::int16_t level() const { return _level; }
    std::int16_t effectMaterialIndex() const { return _effectMaterialIndex; }
  };
};

template <class Json>
void to_json(Json& json, const CombatNetworkData::CardNetwordData& card) {
  CardValuesJson::Write(json, card._objectName, card._level, card._effectMaterialIndex);
}

template <class Json>
void from_json(const Json& json, CombatNetworkData::CardNetwordData& card) {
  CardValuesJson::Read(json, "CardNetwordData", card._objectName, card._level, card._effectMaterialIndex);
}

}  // namespace vestrel

/*
 * Copies a card's name, level and effect index into a plain record and writes it as ordered JSON.
 */
#include "game/cards/LeanCardData.h"

#include "game/cards/CardData.h"
#include "game/content/FieldList.h"

namespace vestrel {

LeanCardData::LeanCardData(std::string objectName, int level, int effectMaterialIndex)
    : _objectName(std::move(objectName)), _level(level), _effectMaterialIndex(effectMaterialIndex) {}

// Level and effect index stay full ints here, unlike the 16-bit values in CardNetwordData.
LeanCardData::LeanCardData(const CardData& cardData)
    : _objectName(cardData.objectName()),
      _level(cardData.level()),
      _effectMaterialIndex(cardData.effectMaterialIndex()) {}

nlohmann::ordered_json LeanCardData::ToDictionary() const {
  // The field list's order is the record's: _objectName, _level, _effectMaterialIndex.
  return FieldList::Write<nlohmann::ordered_json>(*this);
}

}  // namespace vestrel

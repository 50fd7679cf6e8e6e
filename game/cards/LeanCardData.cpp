#include "game/cards/LeanCardData.h"

#include "game/cards/CardData.h"

namespace vestrel {

LeanCardData::LeanCardData(std::string objectName, int level, int effectMaterialIndex)
    : _objectName(std::move(objectName)), _level(level), _effectMaterialIndex(effectMaterialIndex) {}

LeanCardData::LeanCardData(const CardData& cardData)
    : _objectName(cardData.objectName()),
      _level(cardData.level()),
      _effectMaterialIndex(cardData.effectMaterialIndex()) {}

nlohmann::ordered_json LeanCardData::ToDictionary() const {
  nlohmann::ordered_json dictionary;
  CardValuesJson::Write(dictionary, _objectName, _level, _effectMaterialIndex);
  return dictionary;
}

}  // namespace vestrel

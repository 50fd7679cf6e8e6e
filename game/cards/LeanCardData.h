#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/cards/CardValuesJson.h"

namespace vestrel {

class CardData;

// A card's three values in plain form, as stored in the arena players' records on the database.
class LeanCardData {
public:
  LeanCardData() = default;
  LeanCardData(std::string objectName, int level, int effectMaterialIndex);
  explicit LeanCardData(const CardData& cardData);

  const std::string& objectName() const { return _objectName; }
  int level() const { return _level; }
  int effectMaterialIndex() const { return _effectMaterialIndex; }

  // The key-value form written into the database record, keys in the record's field order.
  nlohmann::ordered_json ToDictionary() const;

  bool operator==(const LeanCardData&) const = default;

  template <class Json>
  friend void to_json(Json& json, const LeanCardData& card);
  template <class Json>
  friend void from_json(const Json& json, LeanCardData& card);

private:
  std::string _objectName;
  int _level = 1;
  int _effectMaterialIndex = -1;
};

template <class Json>
void to_json(Json& json, const LeanCardData& card) {
  CardValuesJson::Write(json, card._objectName, card._level, card._effectMaterialIndex);
}

template <class Json>
void from_json(const Json& json, LeanCardData& card) {
  CardValuesJson::Read(json, "LeanCardData", card._objectName, card._level, card._effectMaterialIndex);
}

}  // namespace vestrel

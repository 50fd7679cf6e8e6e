#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/utilities/JsonField.h"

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

  // The key-value form written into the database record.
  nlohmann::json ToDictionary() const;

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
  json = Json::object();
  json["_objectName"] = card._objectName;
  json["_level"] = card._level;
  json["_effectMaterialIndex"] = card._effectMaterialIndex;
}

template <class Json>
void from_json(const Json& json, LeanCardData& card) {
  constexpr std::string_view RECORD = "LeanCardData";
  if (!JsonField::CheckObject(json, RECORD)) {
    return;
  }
  JsonField::Read(json, "_objectName", card._objectName, RECORD);
  JsonField::Read(json, "_level", card._level, RECORD);
  JsonField::Read(json, "_effectMaterialIndex", card._effectMaterialIndex, RECORD);
}

}  // namespace vestrel

#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/content/FieldEntry.h"

namespace vestrel {

class CardData;

// A card's three values in plain form, as stored in the arena players' records on the database.
class LeanCardData {
public:
  LeanCardData() = default;
  LeanCardData(std::string objectName, int level, int effectMaterialIndex);
  explicit LeanCardData(const CardData& cardData);

  // The key-value form written into the database record, keys in the record's field order.
  nlohmann::ordered_json ToDictionary() const;

  bool operator==(const LeanCardData&) const = default;

#define VESTREL_LEAN_CARD_DATA_FIELDS(FIELD) \
  FIELD(std::string, objectName, {})         \
  FIELD(int, level, 1)                       \
  FIELD(int, effectMaterialIndex, -1)
  VESTREL_RECORD_FIELDS(LeanCardData, VESTREL_LEAN_CARD_DATA_FIELDS);
};

}  // namespace vestrel

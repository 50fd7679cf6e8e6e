#pragma once

#include <string>
#include <string_view>

#include "game/content/JsonField.h"

namespace vestrel {

// The three values every card record saves (definition name, level, effect material) under the
// same keys, whatever width the record keeps its numbers in.
class CardValuesJson {
public:
  template <class Json, class Number>
  static void Write(Json& json, const std::string& objectName, Number level, Number effectMaterialIndex) {
    json = Json::object();
    json["_objectName"] = objectName;
    json["_level"] = level;
    json["_effectMaterialIndex"] = effectMaterialIndex;
  }

  // Reads over the current values; a text that is not an object is logged under record.
  template <class Json, class Number>
  static void Read(const Json& json, std::string_view record, std::string& objectName, Number& level,
                   Number& effectMaterialIndex) {
    if (!JsonField::CheckObject(json, record)) {
      return;
    }
    JsonField::Read(json, "_objectName", objectName, record);
    JsonField::Read(json, "_level", level, record);
    JsonField::Read(json, "_effectMaterialIndex", effectMaterialIndex, record);
  }
};

}  // namespace vestrel

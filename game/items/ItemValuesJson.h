#pragma once

#include <string>
#include <string_view>

#include "game/content/JsonField.h"

namespace vestrel {

// The two values every item stack record saves (item name and amount) under the same keys.
class ItemValuesJson {
public:
  template <class Json>
  static void Write(Json& json, const std::string& objectName, int amount) {
    json = Json::object();
    json["_objectName"] = objectName;
    json["_amount"] = amount;
  }

  // Reads over the current values; a text that is not an object is logged under record.
  template <class Json>
  static void Read(const Json& json, std::string_view record, std::string& objectName, int& amount) {
    if (!JsonField::CheckObject(json, record)) {
      return;
    }
    JsonField::Read(json, "_objectName", objectName, record);
    JsonField::Read(json, "_amount", amount, record);
  }
};

}  // namespace vestrel

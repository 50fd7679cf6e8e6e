#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json_fwd.hpp>

#include "game/content/ContentReport.h"
#include "game/content/DataAsset.h"
#include "game/content/DefinitionReader.h"
#include "game/content/KindRegistry.h"

namespace vestrel {

// Turns one content file's JSON object into a definition: the file stem is the object name,
// the keys are the definition's field names, and every problem (unknown key, wrong type, bad
// enumeration value, unknown kind) goes into the report under the asset's label.
class DefinitionLoader {
public:
  // A definition of type T read from json. None (reported as unreadable) when json is not an object.
  template <class T>
  static std::unique_ptr<T> Load(const std::string& objectName, const nlohmann::json& json,
                                 const std::string& assetLabel, ContentReport& report) {
    if (!IsObject(json, assetLabel, report)) {
      return nullptr;
    }
    auto asset = std::make_unique<T>();
    ReadInto(*asset, objectName, json, assetLabel, report, {});
    return asset;
  }

  // Reads json into an existing definition; ignoredKeys are marked read without a field.
  static void ReadInto(DataAsset& asset, const std::string& objectName, const nlohmann::json& json,
                       const std::string& assetLabel, ContentReport& report,
                       std::initializer_list<std::string_view> ignoredKeys);

  // False, reported as unreadable, when json is not an object.
  static bool IsObject(const nlohmann::json& json, const std::string& assetLabel, ContentReport& report);

  // The tag of a polymorphic file (KindRegistry::KIND_KEY); none, reported, when it has none.
  static const std::string* KindOf(const nlohmann::json& json, const std::string& assetLabel, ContentReport& report);
  // A definition whose class the file's tag picks from kinds, read with the tag marked read; none
  // (reported, naming what the kinds are) for a missing or unknown tag.
  static std::unique_ptr<DataAsset> LoadTagged(const KindRegistry<DataAsset>& kinds, std::string_view what,
                                               const std::string& objectName, const nlohmann::json& json,
                                               const std::string& assetLabel, ContentReport& report);
};

}  // namespace vestrel

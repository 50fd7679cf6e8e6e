#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/content/KindRegistry.h"

namespace vestrel {

class ContentReport;
class DataAsset;

// The settings assets by class name ("GlobalSettingsSO", "RuinsSettingsSO", ...): the one list of
// settings kinds, which a settings file names in its "kind" tag.
class SettingsKinds {
public:
  static const KindRegistry<DataAsset>& All();
  // A settings asset of the class the file's tag names; none (reported) for a missing or unknown tag.
  static std::unique_ptr<DataAsset> Load(const std::string& objectName, const nlohmann::json& json,
                                         const std::string& assetLabel, ContentReport& report);
};

}  // namespace vestrel

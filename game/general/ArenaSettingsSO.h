#pragma once

#include <tuple>

#include <string_view>

#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

// The arena's settings asset. The week prefix is fixed; the other values belong to online play,
// which reads them here as it adds them.
class ArenaSettingsSO : public DataAsset {
public:
  // Put in front of the clock's week keys.
  static constexpr std::string_view WEEK_PREFIX = "00_";

  void Read(DefinitionReader& reader) override;

  // No field yet; the file's keys are all reported as unknown until one is listed here.
  static constexpr auto Fields() { return std::tuple{}; }

  std::string_view weekPrefix() const { return WEEK_PREFIX; }
};

}  // namespace vestrel

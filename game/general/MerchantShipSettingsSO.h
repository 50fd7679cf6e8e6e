#pragma once

#include <tuple>

#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

// The merchant ship's settings asset. The asset library holds and hands out one; its fields belong to
// the home hub, which reads them here as it adds them.
class MerchantShipSettingsSO : public DataAsset {
public:
  void Read(DefinitionReader& reader) override;

  // No field yet; the file's keys are all reported as unknown until one is listed here.
  static constexpr auto Fields() { return std::tuple{}; }
};

}  // namespace vestrel

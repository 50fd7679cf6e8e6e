#pragma once

#include "game/content/DataAsset.h"

namespace vestrel {

// The merchant ship's settings asset. The asset library holds and hands out one; its fields belong to
// the home hub, which reads them here as it adds them.
class MerchantShipSettingsSO : public DataAsset {
public:
  void Read(DefinitionReader& reader) override;
};

}  // namespace vestrel

#pragma once

#include "game/content/DataAsset.h"

namespace vestrel {

// The temple's settings asset. The asset library holds and hands out one; its fields belong to
// the home hub, which reads them here as it adds them.
class TempleSettingsSO : public DataAsset {
public:
  void Read(DefinitionReader& reader) override;
};

}  // namespace vestrel

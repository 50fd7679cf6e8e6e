#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// As AllCreatures, without the source card.
class AllOtherCreatures : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AllOtherCreatures";

  AllOtherCreatures();
};

}  // namespace vestrel

#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The enemy living creatures.
class AllEnemyCreatures : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AllEnemyCreatures";

  AllEnemyCreatures();
};

}  // namespace vestrel

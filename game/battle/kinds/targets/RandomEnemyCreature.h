#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// One enemy living creature at random.
class RandomEnemyCreature : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "RandomEnemyCreature";

  RandomEnemyCreature();
};

}  // namespace vestrel

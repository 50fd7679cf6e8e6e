#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// One enemy living creature at random, or the enemy hero portrait when there are none.
class RandomEnemyCreatureOrAvatar : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "RandomEnemyCreatureOrAvatar";

  RandomEnemyCreatureOrAvatar();
};

}  // namespace vestrel

#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// One enemy living creature, chosen, or the enemy hero portrait when there are none.
class EnemyCreatureOrAvatar : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "EnemyCreatureOrAvatar";

  EnemyCreatureOrAvatar();
};

}  // namespace vestrel

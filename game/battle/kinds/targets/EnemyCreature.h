#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// One enemy living creature, chosen.
class EnemyCreature : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "EnemyCreature";

  EnemyCreature();
};

}  // namespace vestrel

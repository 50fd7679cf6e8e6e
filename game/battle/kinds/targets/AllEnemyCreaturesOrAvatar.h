#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The enemy living creatures, or the enemy hero portrait when there are none.
class AllEnemyCreaturesOrAvatar : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AllEnemyCreaturesOrAvatar";

  AllEnemyCreaturesOrAvatar();
};

}  // namespace vestrel

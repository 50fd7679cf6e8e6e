#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The enemy hero portrait.
class EnemyAvatar : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "EnemyAvatar";

  EnemyAvatar();
};

}  // namespace vestrel

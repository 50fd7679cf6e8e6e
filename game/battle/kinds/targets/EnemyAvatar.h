#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The enemy hero portrait.
class EnemyAvatar : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "EnemyAvatar";

  EnemyAvatar();

  // The rule, in EnemyAvatar.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

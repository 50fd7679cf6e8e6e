#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// One enemy living creature at random, or the enemy hero portrait when there are none.
class RandomEnemyCreatureOrAvatar : public TargetKind<RandomEnemyCreatureOrAvatar> {
public:
  static constexpr std::string_view KIND = "RandomEnemyCreatureOrAvatar";

  // The rule, in RandomEnemyCreatureOrAvatar.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

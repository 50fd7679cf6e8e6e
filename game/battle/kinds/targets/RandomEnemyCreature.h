#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// One enemy living creature at random.
class RandomEnemyCreature : public TargetKind<RandomEnemyCreature> {
public:
  static constexpr std::string_view KIND = "RandomEnemyCreature";

  // The rule, in RandomEnemyCreature.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// One enemy living creature, chosen, or the enemy hero portrait when there are none.
class EnemyCreatureOrAvatar : public TargetKind<EnemyCreatureOrAvatar> {
public:
  static constexpr std::string_view KIND = "EnemyCreatureOrAvatar";

  Frame frame() const override { return Frame::EnemyBoard; }

  // The rule, in EnemyCreatureOrAvatar.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

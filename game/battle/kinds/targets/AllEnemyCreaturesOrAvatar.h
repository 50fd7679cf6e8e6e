#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// The enemy living creatures, or the enemy hero portrait when there are none.
class AllEnemyCreaturesOrAvatar : public TargetKind<AllEnemyCreaturesOrAvatar> {
public:
  static constexpr std::string_view KIND = "AllEnemyCreaturesOrAvatar";

  Frame frame() const override { return Frame::EnemyBoard; }

  // The rule, in AllEnemyCreaturesOrAvatar.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

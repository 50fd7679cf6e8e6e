#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// The enemy hero portrait.
class EnemyAvatar : public TargetKind<EnemyAvatar> {
public:
  static constexpr std::string_view KIND = "EnemyAvatar";

  // The rule, in EnemyAvatar.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

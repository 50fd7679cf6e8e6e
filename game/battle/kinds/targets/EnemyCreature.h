#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// One enemy living creature, chosen.
class EnemyCreature : public TargetKind<EnemyCreature> {
public:
  static constexpr std::string_view KIND = "EnemyCreature";

  Frame frame() const override { return Frame::EnemyBoard; }

  // The rule, in EnemyCreature.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

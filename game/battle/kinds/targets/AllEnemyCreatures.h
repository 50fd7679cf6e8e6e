/*
 * Declares a target kind that covers the enemy board as a group, framed on that board.
 */
#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// The enemy living creatures.
class AllEnemyCreatures : public TargetKind<AllEnemyCreatures> {
public:
  static constexpr std::string_view KIND = "AllEnemyCreatures";

  // Places the inherited frame centre at the enemy board's centre instead of at zero.
  Frame frame() const override { return Frame::EnemyBoard; }

  // The rule, in AllEnemyCreatures.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
  bool IsUsefulAsTarget(const EffectBattle& battle) const override;
};

}  // namespace vestrel

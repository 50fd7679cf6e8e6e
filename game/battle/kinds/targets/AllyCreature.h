#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// One own living creature, chosen.
class AllyCreature : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AllyCreature";

  AllyCreature();

  // The rule, in AllyCreature.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
  engine::Vector3 GetTargetsCenterPosition(const EffectBattle& battle) const override;
};

}  // namespace vestrel

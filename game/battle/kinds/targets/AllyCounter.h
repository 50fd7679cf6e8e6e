#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The own counter card, when its slot holds one.
class AllyCounter : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AllyCounter";

  AllyCounter();

  // The rule, in AllyCounter.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// The own counter card, when its slot holds one.
class AllyCounter : public TargetKind<AllyCounter> {
public:
  static constexpr std::string_view KIND = "AllyCounter";

  // The rule, in AllyCounter.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

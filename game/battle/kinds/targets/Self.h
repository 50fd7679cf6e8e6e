#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The source card alone.
class Self : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "Self";

  Self();

  // The rule, in Self.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

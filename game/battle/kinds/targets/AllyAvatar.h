#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The own hero portrait.
class AllyAvatar : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AllyAvatar";

  AllyAvatar();

  // The rule, in AllyAvatar.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

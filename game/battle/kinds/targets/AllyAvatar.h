#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// The own hero portrait.
class AllyAvatar : public TargetKind<AllyAvatar> {
public:
  static constexpr std::string_view KIND = "AllyAvatar";

  // The rule, in AllyAvatar.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

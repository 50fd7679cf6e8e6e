#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// Nothing: a skill with it can never be used.
class NoTarget : public TargetKind<NoTarget> {
public:
  static constexpr std::string_view KIND = "NoTarget";

  bool TargetIsAvailable(const EffectBattle& battle) const override;
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// As AllCreatures, without the source card.
class AllOtherCreatures : public TargetKind<AllOtherCreatures> {
public:
  static constexpr std::string_view KIND = "AllOtherCreatures";

  // The rule, in AllOtherCreatures.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
  bool IsUsefulAsTarget(const EffectBattle& battle) const override;
};

}  // namespace vestrel

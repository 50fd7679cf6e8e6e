#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// The living creatures of both boards, interleaved own first.
class AllCreatures : public TargetKind<AllCreatures> {
public:
  static constexpr std::string_view KIND = "AllCreatures";

  // The rule, in AllCreatures.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
  bool IsUsefulAsTarget(const EffectBattle& battle) const override;
};

}  // namespace vestrel

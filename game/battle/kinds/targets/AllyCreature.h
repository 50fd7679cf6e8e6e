#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// One own living creature, chosen.
class AllyCreature : public TargetKind<AllyCreature> {
public:
  static constexpr std::string_view KIND = "AllyCreature";

  Frame frame() const override { return Frame::OwnBoard; }

  // The rule, in AllyCreature.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

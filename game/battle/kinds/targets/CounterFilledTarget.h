#pragma once

#include <vector>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The rule of the kinds whose targets a counter's routine supplies itself (the attacked ones, the
// creature whose action triggered it): always available, never listed from the board.
class CounterFilledTarget : public TargetDefinition {
public:
  bool TargetIsAvailable(const EffectBattle& battle) const override;
  // Never asked by a well-formed skill; asked anyway it gives no target (logged).
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;

protected:
  using TargetDefinition::TargetDefinition;
};

}  // namespace vestrel

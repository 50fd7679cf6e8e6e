#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The creature whose action triggered a counter; the counter routine supplies it.
class TriggerSourceCreature : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "TriggerSourceCreature";

  TriggerSourceCreature();

  bool TargetIsAvailable(const EffectBattle& battle) const override;
  // Never asked by a well-formed skill; asked anyway it gives no target (logged).
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

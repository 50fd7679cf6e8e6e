#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The targets of the attack that triggered a counter; the counter routine supplies them.
class AttackedCreatures : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AttackedCreatures";

  AttackedCreatures();

  bool TargetIsAvailable(const EffectBattle& battle) const override;
  // Never asked by a well-formed skill; asked anyway it gives no target (logged).
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

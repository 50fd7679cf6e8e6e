#pragma once

#include <string_view>

#include "game/battle/kinds/effects/AmountWithThresholdKind.h"

namespace vestrel {

// Heals the target by the amount at the source's level; useful while the source's health percentage
// is at or below the threshold.
class RestoreFixedHealth : public AmountWithThresholdKind<RestoreFixedHealth, 50> {
public:
  static constexpr std::string_view KIND = "RestoreFixedHealth";

  // The battle rule, in RestoreFixedHealth.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
};

}  // namespace vestrel

#pragma once

#include <string_view>

#include "game/battle/kinds/effects/AmountWithThresholdKind.h"

namespace vestrel {

// Adds the amount at the source's level to the own hero's mana; useful while the hero's mana is at
// or below the threshold.
class RestoreMana : public AmountWithThresholdKind<RestoreMana, 3> {
public:
  static constexpr std::string_view KIND = "RestoreMana";

  // The battle rule, in RestoreMana.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
};

}  // namespace vestrel

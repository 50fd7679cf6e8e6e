#pragma once

#include <string_view>

#include "game/battle/kinds/effects/AmountWithThresholdKind.h"

namespace vestrel {

// Adds the amount at the source's level plus the target card's mana cost to the own hero's mana;
// useful while the hero's mana is at or below the threshold.
class ManaAbsorption : public AmountWithThresholdKind<ManaAbsorption, 7> {
public:
  static constexpr std::string_view KIND = "ManaAbsorption";

  // The battle rule, in ManaAbsorption.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
};

}  // namespace vestrel

#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// The source creature attacks each target; a vampiric source heals by the damage it dealt.
class DealCombatDamage : public CombatEffectKind<DealCombatDamage> {
public:
  static constexpr std::string_view KIND = "DealCombatDamage";

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in DealCombatDamage.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
  bool ReadsSource() const override { return true; }
};

}  // namespace vestrel

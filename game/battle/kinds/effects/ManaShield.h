#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Starts the own hero's mana defence: the damage one mana point absorbs.
class ManaShield : public CombatEffectKind<ManaShield> {
public:
  static constexpr std::string_view KIND = "ManaShield";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_effectAmounts", &ManaShield::_effectAmounts)};
  }

  const LevelAmounts& effectAmounts() const { return _effectAmounts; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in ManaShield.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
  bool ReadsSource() const override { return true; }

private:
  LevelAmounts _effectAmounts = ZeroLevelAmounts();
};

}  // namespace vestrel

/*
 * Declares an energy gain with one plain number that drives the main effect amount, the activation
 * and the usefulness check alike.
 */
#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Adds energy to the own hero.
class RestoreEnergy : public CombatEffectKind<RestoreEnergy> {
public:
  static constexpr std::string_view KIND = "RestoreEnergy";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_amount", &RestoreEnergy::_amount)};
  }

  int amount() const { return _amount; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in RestoreEnergy.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;

private:
  // Zero by default, so an effect without a set amount adds no energy.
  int _amount = 0;
};

}  // namespace vestrel

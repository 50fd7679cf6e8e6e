/*
 * Declares an effect whose single setting is a table of amounts by level, used for both the main
 * effect amount and the arming.
 */
#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Arms a rebound of the amount on the target.
class Rebound : public CombatEffectKind<Rebound> {
public:
  static constexpr std::string_view KIND = "Rebound";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_damage", &Rebound::_damage)};
  }

  const LevelAmounts& damage() const { return _damage; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in Rebound.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
  // True because activation picks the amount by the source's level.
  bool ReadsSource() const override { return true; }

private:
  // Starts from zero amounts, so an unset table arms a rebound of 0.
  LevelAmounts _damage = ZeroLevelAmounts();
};

}  // namespace vestrel

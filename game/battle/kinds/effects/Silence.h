/*
 * Declares a silence with three settings that act at different points: one in the usefulness
 * check, one in the possibility check and one when the silence is applied.
 */
#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Silences the target; a silence by a spell does not reach a creature protected from spells.
class Silence : public CombatEffectKind<Silence> {
public:
  static constexpr std::string_view KIND = "Silence";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_isUsefulEnergyThreshold", &Silence::_isUsefulEnergyThreshold),
                      MakeField("_isAlwaysPossible", &Silence::_isAlwaysPossible),
                      MakeField("_isSpell", &Silence::_isSpell)};
  }

  int isUsefulEnergyThreshold() const { return _isUsefulEnergyThreshold; }
  bool isAlwaysPossible() const { return _isAlwaysPossible; }
  // The only setting that reaches the battle call itself.
  bool isSpell() const { return _isSpell; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in Silence.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;

private:
  // The inclusive energy needed for usefulness: at 2, having 2 energy passes and 1 does not.
  int _isUsefulEnergyThreshold = 2;
  // False by default, so a board with no unsilenced creature makes the effect impossible.
  bool _isAlwaysPossible = false;
  // Set per effect, not derived from the source.
  bool _isSpell = false;
};

}  // namespace vestrel

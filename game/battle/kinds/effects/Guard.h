/*
 * Declares the guard effect, whose one setting weighs how often it is judged useful while a hero
 * is shown.
 */
#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Raises the target's defend stance; _isUsefulChance is a percentage.
class Guard : public CombatEffectKind<Guard> {
public:
  static constexpr std::string_view KIND = "Guard";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_isUsefulChance", &Guard::_isUsefulChance)};
  }

  int isUsefulChance() const { return _isUsefulChance; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in Guard.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  // Asks about the source's stance, not the target's, since no target is passed in.
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;

private:
  // Compared with a draw between 0 and 100: at 10, a draw of 9.5 passes and one of 10 does not.
  int _isUsefulChance = 10;
};

}  // namespace vestrel

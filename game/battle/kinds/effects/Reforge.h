/*
 * Declares an effect with no battle change of its own, whose one setting only steers when playing
 * it counts as useful.
 */
#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Nothing of its own: the skill's animation does the work.
class Reforge : public CombatEffectKind<Reforge> {
public:
  static constexpr std::string_view KIND = "Reforge";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_maxHandCardsToBeUseful", &Reforge::_maxHandCardsToBeUseful)};
  }

  // The limit is inclusive: at 2, a hand of 2 cards is useful, and a hand of 3 only if
  // handHoldsCounter is true.
  int maxHandCardsToBeUseful() const { return _maxHandCardsToBeUseful; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in Reforge.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;

private:
  int _maxHandCardsToBeUseful = 2;
};

}  // namespace vestrel

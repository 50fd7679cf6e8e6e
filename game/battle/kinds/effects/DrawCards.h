/*
 * Holds the draw amounts by level and the switch that turns off the room check before a draw.
 */
#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// The side draws the amount at the source's level.
class DrawCards : public CombatEffectKind<DrawCards> {
public:
  static constexpr std::string_view KIND = "DrawCards";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_effectAlwaysPossible", &DrawCards::_effectAlwaysPossible),
                      MakeField("_amounts", &DrawCards::_amounts)};
  }

  // When true, IsPossible passes before it looks at the side, the deck or the hand.
  bool effectAlwaysPossible() const { return _effectAlwaysPossible; }
  const LevelAmounts& amounts() const { return _amounts; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in DrawCards.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  // The drawn cards must fit: with a limit of 10, a hand of 9 and an amount of 2, a spell passes
  // (2 + 9 - 1 = 10) and a creature fails (11).
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
  bool ReadsSource() const override { return true; }

private:
  bool _effectAlwaysPossible = false;
  LevelAmounts _amounts = ZeroLevelAmounts();
};

}  // namespace vestrel

/*
 * Declares the effect that ends the acting side's own turn, with one setting that travels with the
 * request.
 */
#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Ends the own turn.
class EndTurn : public CombatEffectKind<EndTurn> {
public:
  static constexpr std::string_view KIND = "EndTurn";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_waitForRemainingActions", &EndTurn::_waitForRemainingActions)};
  }

  bool waitForRemainingActions() const { return _waitForRemainingActions; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in EndTurn.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  // Passes whatever the energy is; energy counts only in IsUseful.
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;

private:
  // Tells the battle how to treat actions still under way; the effect itself finishes right after
  // the request with either value.
  bool _waitForRemainingActions = true;
};

}  // namespace vestrel

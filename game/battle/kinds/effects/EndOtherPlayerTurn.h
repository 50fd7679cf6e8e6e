/*
 * Declares the effect that ends the enemy's turn, with one setting that travels with the request.
 */
#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Ends the other side's turn while it is active.
class EndOtherPlayerTurn : public CombatEffectKind<EndOtherPlayerTurn> {
public:
  static constexpr std::string_view KIND = "EndOtherPlayerTurn";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_waitForRemainingActions", &EndOtherPlayerTurn::_waitForRemainingActions)};
  }

  bool waitForRemainingActions() const { return _waitForRemainingActions; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in EndOtherPlayerTurn.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  // This and IsUseful pass even when the enemy's turn is not active; that is tested at activation,
  // where the effect then does nothing but finish.
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;

private:
  // Goes to the battle with the request; it does not hold back finished.
  bool _waitForRemainingActions = true;
};

}  // namespace vestrel

#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// The target counter card goes to the own graveyard at once.
class DestroyCounter : public CombatEffectKind<DestroyCounter> {
public:
  static constexpr std::string_view KIND = "DestroyCounter";

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in DestroyCounter.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
};

}  // namespace vestrel

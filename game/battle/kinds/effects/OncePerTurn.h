#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Limits its skill to one use per card definition and turn.
class OncePerTurn : public CombatEffectKind<OncePerTurn> {
public:
  static constexpr std::string_view KIND = "OncePerTurn";

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in OncePerTurn.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
  bool ReadsSource() const override { return true; }
};

}  // namespace vestrel

#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Limits its skill to the side's first card of the turn.
class FirstCardOnly : public CombatEffectKind<FirstCardOnly> {
public:
  static constexpr std::string_view KIND = "FirstCardOnly";

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in FirstCardOnly.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
};

}  // namespace vestrel

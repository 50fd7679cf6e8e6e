#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// The side draws one card when the target is dead or gone.
class DrawCardOnKill : public CombatEffectKind<DrawCardOnKill> {
public:
  static constexpr std::string_view KIND = "DrawCardOnKill";

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in DrawCardOnKill.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
};

}  // namespace vestrel

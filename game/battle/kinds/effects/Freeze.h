#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// The target cannot use its creature skills until its end-of-turn reset.
class Freeze : public CombatEffectKind<Freeze> {
public:
  static constexpr std::string_view KIND = "Freeze";

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in Freeze.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
};

}  // namespace vestrel

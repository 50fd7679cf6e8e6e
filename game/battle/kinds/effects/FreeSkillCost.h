#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// The target creature's next skill costs nothing.
class FreeSkillCost : public CombatEffectKind<FreeSkillCost> {
public:
  static constexpr std::string_view KIND = "FreeSkillCost";

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in FreeSkillCost.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
};

}  // namespace vestrel

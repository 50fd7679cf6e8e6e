/*
 * Declares an effect without settings of its own, so its behaviour rests on the target alone.
 */
#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Drops the target's pending skills.
class IgnoreSkill : public CombatEffectKind<IgnoreSkill> {
public:
  static constexpr std::string_view KIND = "IgnoreSkill";

  // Reports 0, because dropping skills has no size to show.
  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in IgnoreSkill.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
};

}  // namespace vestrel

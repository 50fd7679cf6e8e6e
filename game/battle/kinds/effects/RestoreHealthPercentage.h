/*
 * Declares a heal set by one percentage, which is also reported as the main effect amount, so that
 * number is a percentage and not health points.
 */
#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Heals the target by that percentage of its maximum health.
class RestoreHealthPercentage : public CombatEffectKind<RestoreHealthPercentage> {
public:
  static constexpr std::string_view KIND = "RestoreHealthPercentage";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_percentage", &RestoreHealthPercentage::_percentage)};
  }

  int percentage() const { return _percentage; }

  // Ignores the source, since the percentage is the same at every level.
  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in RestoreHealthPercentage.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;

private:
  // Zero by default, which makes the heal 0.
  int _percentage = 0;
};

}  // namespace vestrel

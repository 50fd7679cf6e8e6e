/*
 * Declares the percentage loss and its table by level, which feeds the reported amount, the loss
 * itself and the usefulness test.
 */
#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// The target loses that percentage of its maximum life.
class LoseLifePointsPercentage : public CombatEffectKind<LoseLifePointsPercentage> {
public:
  static constexpr std::string_view KIND = "LoseLifePointsPercentage";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_percentages", &LoseLifePointsPercentage::_percentages)};
  }

  const LevelAmounts& percentages() const { return _percentages; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in LoseLifePointsPercentage.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  // Receives no target, so it measures the loss against the hero's life; without a hero it fails.
  bool IsUseful(const EffectBattle& battle) const override;
  // True because the percentage is looked up at the source's level.
  bool ReadsSource() const override { return true; }

private:
  // Whole percents, not fractions: an entry of 20 takes a fifth of the maximum life.
  LevelAmounts _percentages = ZeroLevelAmounts();
};

}  // namespace vestrel

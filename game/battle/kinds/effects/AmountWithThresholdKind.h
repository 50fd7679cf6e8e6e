#pragma once

#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// The kinds that act with one per-level amount ("_amounts") and that the computer weighs against
// one number ("_isUsefulThreshold", read by the kind's own IsUseful; DefaultThreshold is its code
// default). The main amount is the entry at the source's level. A kind is written as
//
//   class RestoreMana : public AmountWithThresholdKind<RestoreMana, 3> {
//   public:
//     static constexpr std::string_view KIND = "RestoreMana";
//     ... its ActivateEffect, IsPossible and IsUseful ...
//   };
template <class Kind, int DefaultThreshold>
class AmountWithThresholdKind : public CombatEffectKind<Kind> {
public:
  static constexpr auto Fields() {
    return std::tuple{MakeField("_amounts", &AmountWithThresholdKind::_amounts),
                      MakeField("_isUsefulThreshold", &AmountWithThresholdKind::_isUsefulThreshold)};
  }

  const LevelAmounts& amounts() const { return _amounts; }
  int isUsefulThreshold() const { return _isUsefulThreshold; }

  int GetMainEffectAmount(const CombatEffect::Source* source) const override {
    return CombatEffect::GetEffectAmount(source, _amounts);
  }
  bool ReadsSource() const override { return true; }

private:
  LevelAmounts _amounts = CombatEffect::ZeroLevelAmounts();
  int _isUsefulThreshold = DefaultThreshold;
};

}  // namespace vestrel

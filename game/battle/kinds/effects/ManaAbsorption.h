#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Adds the amount at the source's level plus the target card's mana cost to the own hero's mana.
class ManaAbsorption : public CombatEffectKind<ManaAbsorption> {
public:
  static constexpr std::string_view KIND = "ManaAbsorption";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_amounts", &ManaAbsorption::_amounts),
                      MakeField("_isUsefulThreshold", &ManaAbsorption::_isUsefulThreshold)};
  }

  const LevelAmounts& amounts() const { return _amounts; }
  int isUsefulThreshold() const { return _isUsefulThreshold; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in ManaAbsorption.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
  bool ReadsSource() const override { return true; }

private:
  LevelAmounts _amounts = ZeroLevelAmounts();
  int _isUsefulThreshold = 7;
};

}  // namespace vestrel

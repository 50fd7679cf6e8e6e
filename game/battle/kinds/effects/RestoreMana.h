#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Adds the amount at the source's level to the own hero's mana.
class RestoreMana : public CombatEffectKind<RestoreMana> {
public:
  static constexpr std::string_view KIND = "RestoreMana";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_amounts", &RestoreMana::_amounts),
                      MakeField("_isUsefulThreshold", &RestoreMana::_isUsefulThreshold)};
  }

  const LevelAmounts& amounts() const { return _amounts; }
  int isUsefulThreshold() const { return _isUsefulThreshold; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in RestoreMana.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
  bool ReadsSource() const override { return true; }

private:
  LevelAmounts _amounts = ZeroLevelAmounts();
  int _isUsefulThreshold = 3;
};

}  // namespace vestrel

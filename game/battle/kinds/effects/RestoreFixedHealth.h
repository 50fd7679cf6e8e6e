#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Heals the target by the amount at the source's level.
class RestoreFixedHealth : public CombatEffectKind<RestoreFixedHealth> {
public:
  static constexpr std::string_view KIND = "RestoreFixedHealth";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_amounts", &RestoreFixedHealth::_amounts),
                      MakeField("_isUsefulThreshold", &RestoreFixedHealth::_isUsefulThreshold)};
  }

  const LevelAmounts& amounts() const { return _amounts; }
  int isUsefulThreshold() const { return _isUsefulThreshold; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in RestoreFixedHealth.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
  bool ReadsSource() const override { return true; }

private:
  LevelAmounts _amounts = ZeroLevelAmounts();
  int _isUsefulThreshold = 50;
};

}  // namespace vestrel

/*
 * Declares a heal that stores no amount, because the strength comes from the source; its two
 * settings affect only the usefulness check, not who is healed or by how much.
 */
#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Heals the target by the source's attack power.
class RestoreCombatHealth : public CombatEffectKind<RestoreCombatHealth> {
public:
  static constexpr std::string_view KIND = "RestoreCombatHealth";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_isUsefulThreshold", &RestoreCombatHealth::_isUsefulThreshold),
                      MakeField("_selfHeal", &RestoreCombatHealth::_selfHeal)};
  }

  // A health percentage, compared inclusively: at 50, a source at 50 percent qualifies and one at
  // 51 does not.
  int isUsefulThreshold() const { return _isUsefulThreshold; }
  bool selfHeal() const { return _selfHeal; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in RestoreCombatHealth.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
  // True because the heal is the source's attack power.
  bool ReadsSource() const override { return true; }

private:
  int _isUsefulThreshold = 50;
  bool _selfHeal = false;
};

}  // namespace vestrel

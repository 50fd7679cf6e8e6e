#pragma once

#include <memory>
#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"
#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// Arms an eruption on the enemy side; when the enemy ends its next turn it strikes the targets of its own target
// rule with the amount at the arming level.
class MagmaEruption : public CombatEffectKind<MagmaEruption> {
public:
  static constexpr std::string_view KIND = "MagmaEruption";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_damage", &MagmaEruption::_damage),
                      MakeField("_targetDefinition", &MagmaEruption::_targetDefinition)};
  }

  const LevelAmounts& damage() const { return _damage; }
  const TargetDefinition* targetDefinition() const { return _targetDefinition.get(); }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in MagmaEruption.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
  bool ReadsSource() const override { return true; }

private:
  LevelAmounts _damage = ZeroLevelAmounts();
  std::unique_ptr<TargetDefinition> _targetDefinition;
};

}  // namespace vestrel

#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// As AnyCreature, among the creatures that are not enraged.
class AnyCreatureNotEnraged : public TargetKind<AnyCreatureNotEnraged> {
public:
  static constexpr std::string_view KIND = "AnyCreatureNotEnraged";

  // The rule, in AnyCreatureNotEnraged.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
  engine::Vector3 GetTargetsCenterPosition(const EffectBattle& battle) const override;

  bool UseAnyCreatureWindowSize() const override;
};

}  // namespace vestrel

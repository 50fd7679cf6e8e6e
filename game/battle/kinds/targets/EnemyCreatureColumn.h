#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// One enemy living creature, chosen; the own creature in its column joins the targets.
class EnemyCreatureColumn : public TargetKind<EnemyCreatureColumn> {
public:
  static constexpr std::string_view KIND = "EnemyCreatureColumn";

  Frame frame() const override { return Frame::EnemyBoard; }

  // The rule, in EnemyCreatureColumn.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;

  bool GetAddColumnTarget() const override;
};

}  // namespace vestrel

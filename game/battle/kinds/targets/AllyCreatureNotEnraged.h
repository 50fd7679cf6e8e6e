#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// One own creature that is not enraged; chosen when there are at least two.
class AllyCreatureNotEnraged : public TargetKind<AllyCreatureNotEnraged> {
public:
  static constexpr std::string_view KIND = "AllyCreatureNotEnraged";

  Frame frame() const override { return Frame::OwnBoard; }

  // The rule, in AllyCreatureNotEnraged.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// As AnyCreature, among the creatures that are not enraged.
class AnyCreatureNotEnraged : public TargetKind<AnyCreatureNotEnraged> {
public:
  static constexpr std::string_view KIND = "AnyCreatureNotEnraged";

  Frame frame() const override { return Frame::BothBoards; }

  // The rule, in AnyCreatureNotEnraged.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

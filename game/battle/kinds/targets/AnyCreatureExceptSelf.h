#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// As AnyCreature, without the source card.
class AnyCreatureExceptSelf : public TargetKind<AnyCreatureExceptSelf> {
public:
  static constexpr std::string_view KIND = "AnyCreatureExceptSelf";

  Frame frame() const override { return Frame::BothBoards; }

  // The rule, in AnyCreatureExceptSelf.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

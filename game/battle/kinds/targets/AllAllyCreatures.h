/*
 * Declares a target kind that covers the own board as a group, framed on that board.
 */
#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// The own living creatures.
class AllAllyCreatures : public TargetKind<AllAllyCreatures> {
public:
  static constexpr std::string_view KIND = "AllAllyCreatures";

  // Places the inherited frame centre at the own board's centre instead of at zero.
  Frame frame() const override { return Frame::OwnBoard; }

  // The rule, in AllAllyCreatures.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
  bool IsUsefulAsTarget(const EffectBattle& battle) const override;
};

}  // namespace vestrel

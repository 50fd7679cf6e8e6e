#pragma once

#include <string_view>
#include <vector>

#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// One living creature of either board, chosen in the frame that spans both boards.
class AnyCreature : public TargetKind<AnyCreature> {
public:
  static constexpr std::string_view KIND = "AnyCreature";

  Frame frame() const override { return Frame::BothBoards; }

  // The rule, in AnyCreature.cpp.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override;
};

}  // namespace vestrel

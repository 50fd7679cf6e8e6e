#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// Nothing: a skill with it can never be used.
class NoTarget : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "NoTarget";

  NoTarget();

  bool TargetIsAvailable(CardController* cardController, VestrelCard* sourceCard) const override;
  std::vector<IDamageable*> GetPossibleTargets(CardController* cardController, VestrelCard* sourceCard,
                                               bool useSyncedRandomness, bool& targetChoicePossible) const override;
};

}  // namespace vestrel

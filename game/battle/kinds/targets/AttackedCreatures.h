#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The targets of the attack that triggered a counter; the counter routine supplies them.
class AttackedCreatures : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AttackedCreatures";

  AttackedCreatures();

  bool TargetIsAvailable(CardController* cardController, VestrelCard* sourceCard) const override;
  // Never asked by a well-formed skill; asked anyway it gives no target (logged).
  std::vector<IDamageable*> GetPossibleTargets(CardController* cardController, VestrelCard* sourceCard,
                                               bool useSyncedRandomness, bool& targetChoicePossible) const override;
};

}  // namespace vestrel

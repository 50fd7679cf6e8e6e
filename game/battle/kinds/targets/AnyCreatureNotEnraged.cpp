/*
 * Offers the creatures of both boards that are not enraged for one choice.
 */
#include "game/battle/kinds/targets/AnyCreatureNotEnraged.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> AnyCreatureNotEnraged::GetPossibleTargets(const EffectBattle& battle,
                                                                    bool /*useSyncedRandomness*/,
                                                                    bool& targetChoicePossible) const {
  targetChoicePossible = true;
  // Each side is filtered on its own before joining, with the own side passed first.
  return Concatenated(battle.creaturesNotEnraged(Side::Own), battle.creaturesNotEnraged(Side::Enemy));
}

}  // namespace vestrel

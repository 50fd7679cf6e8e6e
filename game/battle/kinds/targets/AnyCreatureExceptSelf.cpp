/*
 * Offers the creatures of both boards for one choice, leaving out the acting card.
 */
#include "game/battle/kinds/targets/AnyCreatureExceptSelf.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> AnyCreatureExceptSelf::GetPossibleTargets(const EffectBattle& battle,
                                                                    bool /*useSyncedRandomness*/,
                                                                    bool& targetChoicePossible) const {
  targetChoicePossible = true;
  // When the source is the only creature, nothing remains and the inherited availability test
  // answers false.
  return WithoutSource(BothBoards(battle), battle);
}

}  // namespace vestrel

#include "game/battle/kinds/targets/AnyCreatureExceptSelf.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

bool AnyCreatureExceptSelf::UseAnyCreatureWindowSize() const { return true; }

std::vector<EffectTarget> AnyCreatureExceptSelf::GetPossibleTargets(const EffectBattle& battle,
                                                                    bool /*useSyncedRandomness*/,
                                                                    bool& targetChoicePossible) const {
  targetChoicePossible = true;
  return WithoutSource(BothBoards(battle), battle);
}

engine::Vector3 AnyCreatureExceptSelf::GetTargetsCenterPosition(const EffectBattle& battle) const {
  return battle.bothBoardsCentre();
}

}  // namespace vestrel

#include "game/battle/kinds/targets/AnyCreature.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

bool AnyCreature::UseAnyCreatureWindowSize() const { return true; }

std::vector<EffectTarget> AnyCreature::GetPossibleTargets(const EffectBattle& battle, bool /*useSyncedRandomness*/,
                                                          bool& targetChoicePossible) const {
  targetChoicePossible = true;
  return BothBoards(battle);
}

engine::Vector3 AnyCreature::GetTargetsCenterPosition(const EffectBattle& battle) const {
  return battle.bothBoardsCentre();
}

}  // namespace vestrel

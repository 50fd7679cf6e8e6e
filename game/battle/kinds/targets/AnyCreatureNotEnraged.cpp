#include "game/battle/kinds/targets/AnyCreatureNotEnraged.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

bool AnyCreatureNotEnraged::UseAnyCreatureWindowSize() const { return true; }

std::vector<EffectTarget> AnyCreatureNotEnraged::GetPossibleTargets(const EffectBattle& battle,
                                                                    bool /*useSyncedRandomness*/,
                                                                    bool& targetChoicePossible) const {
  targetChoicePossible = true;
  return Concatenated(battle.creaturesNotEnraged(Side::Own), battle.creaturesNotEnraged(Side::Enemy));
}

engine::Vector3 AnyCreatureNotEnraged::GetTargetsCenterPosition(const EffectBattle& battle) const {
  return battle.bothBoardsCentre();
}

}  // namespace vestrel

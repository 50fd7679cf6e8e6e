#include "game/battle/kinds/targets/TargetDefinition.h"

#include "game/battle/kinds/targets/TargetDefinitionKinds.h"
#include "game/content/DefinitionReader.h"

namespace vestrel {

void TargetDefinition::Read(DefinitionReader& /*reader*/) {}

bool TargetDefinition::TargetIsAvailable(const EffectBattle& battle) const {
  bool targetChoicePossible = false;
  return !GetPossibleTargets(battle, false, targetChoicePossible).empty();
}

bool TargetDefinition::IsUsefulAsTarget(const EffectBattle& /*battle*/) const { return true; }

engine::Vector3 TargetDefinition::GetTargetsCenterPosition(const EffectBattle& /*battle*/) const {
  return engine::Vector3::Zero();
}

bool TargetDefinition::GetAddColumnTarget() const { return false; }

bool TargetDefinition::UseAnyCreatureWindowSize() const { return false; }

KindRegistry<TargetDefinition>& TargetDefinition::Registry() {
  static KindRegistry<TargetDefinition> registry(&TargetDefinitionKinds::RegisterAll<TargetDefinition>);
  return registry;
}

}  // namespace vestrel

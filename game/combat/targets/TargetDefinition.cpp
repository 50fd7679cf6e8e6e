#include "game/combat/targets/TargetDefinition.h"

#include <spdlog/spdlog.h>

#include "game/combat/targets/TargetDefinitionKinds.h"
#include "game/content/DefinitionReader.h"

namespace vestrel {

void TargetDefinition::Read(DefinitionReader& /*reader*/) {}

bool TargetDefinition::TargetIsAvailable(CardController* /*cardController*/, VestrelCard* /*sourceCard*/) const {
  // The board rules of a kind come with the battle; until then nothing can be targeted, which
  // keeps the skill unusable rather than wrong.
  if (Registry().LogOnce(_kind)) {
    spdlog::error("Target kind \"{}\" has no board rules registered; its skills are unavailable", _kind);
  }
  return false;
}

bool TargetDefinition::IsUsefulAsTarget(CardController* /*cardController*/) const { return true; }

bool TargetDefinition::GetAddColumnTarget() const { return false; }

bool TargetDefinition::UseAnyCreatureWindowSize() const { return false; }

KindRegistry<TargetDefinition>& TargetDefinition::Registry() {
  static KindRegistry<TargetDefinition> registry(&TargetDefinitionKinds::RegisterAll<TargetDefinition>);
  return registry;
}

}  // namespace vestrel

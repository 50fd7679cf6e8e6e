#include "game/battle/kinds/targets/TriggerSourceCreature.h"

#include <string>

#include <spdlog/spdlog.h>

namespace vestrel {

TriggerSourceCreature::TriggerSourceCreature() : TargetDefinition(std::string(KIND)) {}

// The counter routine supplies the targets itself, so they are always there.
bool TriggerSourceCreature::TargetIsAvailable(const EffectBattle& /*battle*/) const { return true; }

std::vector<EffectTarget> TriggerSourceCreature::GetPossibleTargets(const EffectBattle& /*battle*/,
                                                                    bool /*useSyncedRandomness*/,
                                                                    bool& targetChoicePossible) const {
  targetChoicePossible = false;
  spdlog::error("Target kind \"{}\" is filled by the counter that reacts; asked for candidates it gives none", kind());
  return {};
}

}  // namespace vestrel

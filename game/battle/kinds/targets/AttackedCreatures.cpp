#include "game/battle/kinds/targets/AttackedCreatures.h"

#include <string>

#include <spdlog/spdlog.h>

namespace vestrel {

AttackedCreatures::AttackedCreatures() : TargetDefinition(std::string(KIND)) {}

// The counter routine supplies the targets itself, so they are always there.
bool AttackedCreatures::TargetIsAvailable(const EffectBattle& /*battle*/) const { return true; }

std::vector<EffectTarget> AttackedCreatures::GetPossibleTargets(const EffectBattle& /*battle*/,
                                                                bool /*useSyncedRandomness*/,
                                                                bool& targetChoicePossible) const {
  targetChoicePossible = false;
  spdlog::error("Target kind \"{}\" is filled by the counter that reacts; asked for candidates it gives none", kind());
  return {};
}

}  // namespace vestrel

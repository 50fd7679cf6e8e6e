/*
 * Answers for targets that arrive from outside the candidate list, so availability and listing
 * deliberately disagree.
 */
#include "game/battle/kinds/targets/CounterFilledTarget.h"

#include <spdlog/spdlog.h>

namespace vestrel {

// Must be overridden: the base version would call GetPossibleTargets, log its error and report the
// kind as unavailable.
bool CounterFilledTarget::TargetIsAvailable(const EffectBattle& /*battle*/) const { return true; }

std::vector<EffectTarget> CounterFilledTarget::GetPossibleTargets(const EffectBattle& /*battle*/,
                                                                  bool /*useSyncedRandomness*/,
                                                                  bool& targetChoicePossible) const {
  targetChoicePossible = false;
  spdlog::error("Target kind \"{}\" is filled by the counter that reacts; asked for candidates it gives none", kind());
  return {};
}

}  // namespace vestrel

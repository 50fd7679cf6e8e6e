/*
 * Gives the effect kinds a common percentage rounding and common log messages; logging does not
 * end an effect, so the caller still has to run finished.
 */
#include "game/battle/kinds/effects/EffectSupport.h"

#include <spdlog/spdlog.h>

#include "game/utilities/Rounding.h"

namespace vestrel::effects {

// The factor 0.01 turns the percentage into a fraction: 50 at 30 percent gives 15.
int PercentOf(int value, int percentage) {
  return Rounding::RoundProduct(static_cast<float>(value), static_cast<float>(percentage), 0.01f);
}

void SkipWrongTarget(std::string_view kind, std::string_view needs) {
  spdlog::error("Combat effect \"{}\": the target is no {}; it is skipped", kind, needs);
}

void PassOverHero(std::string_view kind) {
  spdlog::debug("Combat effect \"{}\" acts on creatures only; the hero among the targets is passed over", kind);
}

}  // namespace vestrel::effects

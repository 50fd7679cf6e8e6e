/*
 * Installs the behaviours of the four effect groups, then the target kind rules, and provides the
 * shared log message for a target of the wrong type.
 */
#include "game/combat/skills/SkillBehaviours.h"

#include <spdlog/spdlog.h>

#include "game/combat/skills/CardEffectBehaviours.h"
#include "game/combat/skills/DamageEffectBehaviours.h"
#include "game/combat/skills/SkillSupport.h"
#include "game/combat/skills/StateEffectBehaviours.h"
#include "game/combat/skills/TargetKindRules.h"
#include "game/combat/skills/TurnEffectBehaviours.h"

namespace vestrel {

namespace skills {

// Only writes the log line; the caller has to leave the effect out itself.
void SkipWrongTarget(std::string_view kind, std::string_view needs) {
  spdlog::error("Combat effect \"{}\": the target is no {}; it is skipped", kind, needs);
}

}  // namespace skills

void SkillBehaviours::Install() {
  DamageEffectBehaviours::Install();
  StateEffectBehaviours::Install();
  CardEffectBehaviours::Install();
  TurnEffectBehaviours::Install();
  TargetKindRules::Install();
}

}  // namespace vestrel

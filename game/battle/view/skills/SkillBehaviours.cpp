/*
 * Hands installation over to one installer per family of effects, then to the target rules, and
 * holds the shared log line for an effect whose target has the wrong type. Logging does not stop
 * anything: the calling behaviour carries on and still reports that it has finished.
 */
#include "game/battle/view/skills/SkillBehaviours.h"

#include <spdlog/spdlog.h>

#include "game/battle/view/skills/CardEffectBehaviours.h"
#include "game/battle/view/skills/DamageEffectBehaviours.h"
#include "game/battle/view/skills/SkillSupport.h"
#include "game/battle/view/skills/StateEffectBehaviours.h"
#include "game/battle/view/skills/TargetKindRules.h"
#include "game/battle/view/skills/TurnEffectBehaviours.h"

namespace vestrel {

namespace skills {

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

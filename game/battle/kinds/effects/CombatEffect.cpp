/*
 * Runs an effect over its targets and looks up per-level amounts for the kinds.
 */
#include "game/battle/kinds/effects/CombatEffect.h"

#include <string>

#include "game/battle/kinds/effects/CombatEffectKinds.h"

namespace vestrel {

void CombatEffect::Activate(EffectBattle& battle, std::span<const EffectTarget> targets,
                            CombatEffectFinished combatEffectFinished, std::span<const EffectPart> parts) const {
  if (targets.empty()) {
    if (combatEffectFinished) combatEffectFinished();
    return;
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    // With three targets and one part, target 0 gets the part and the other two an empty handle,
    // so callers may pass fewer parts than targets.
    const EffectPart part = i < parts.size() ? parts[i] : EffectPart{};
    ActivateEffect(battle, targets[i], part, combatEffectFinished);
  }
}

void CombatEffect::ResolveReferences(const DefinitionLookup& /*lookup*/, ContentReport& /*report*/,
                                     const std::string& /*asset*/) {}

void CombatEffect::Validate(ContentReport& /*report*/, const std::string& /*asset*/, int /*maxLevel*/) const {}

KindRegistry<CombatEffect>& CombatEffect::Registry() {
  // Built on the first call, so registration does not depend on the order in which static objects
  // of different source files are initialised.
  static KindRegistry<CombatEffect> registry(&CombatEffectKinds::RegisterAll<CombatEffect>);
  return registry;
}

int CombatEffect::GetEffectAmount(int level, std::span<const std::int32_t> effectAmounts) {
  // With five entries, level 5 reads index 4 and level 6 gives 0. The test for levels below 1
  // keeps level 0 from wrapping to a huge index in the subtraction below.
  if (level < 1 || static_cast<std::size_t>(level) > effectAmounts.size()) {
    return 0;
  }
  return effectAmounts[static_cast<std::size_t>(level) - 1];
}

int CombatEffect::GetEffectAmount(const Source* source, std::span<const std::int32_t> effectAmounts) {
  return GetEffectAmount(source == nullptr ? 0 : source->level, effectAmounts);
}

int CombatEffect::SourceAttackPower(const Source* source) { return source == nullptr ? 0 : source->attackPower; }

}  // namespace vestrel

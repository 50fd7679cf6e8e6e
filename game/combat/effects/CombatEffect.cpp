/*
 * Gives combat effects their default behaviour, possible and useful with nothing to resolve or
 * validate, and looks up amounts by level.
 */
#include "game/combat/effects/CombatEffect.h"

#include "game/combat/effects/CombatEffectKinds.h"

namespace vestrel {

void CombatEffect::ResolveReferences(const DefinitionLookup& /*lookup*/, ContentReport& /*report*/,
                                     const std::string& /*asset*/) {}

void CombatEffect::Validate(ContentReport& /*report*/, const std::string& /*asset*/, int /*maxLevel*/) const {}

bool CombatEffect::IsPossible(VestrelCard* /*source*/, CardController* /*cardController*/) const {
  return true;
}

bool CombatEffect::IsUseful(VestrelCard* /*source*/, CardController* /*cardController*/) const {
  return true;
}

KindRegistry<CombatEffect>& CombatEffect::Registry() {
  // A function-local static, so it is built on the first call, whatever the order of static
  // initialisation.
  static KindRegistry<CombatEffect> registry(&CombatEffectKinds::RegisterAll<CombatEffect>);
  return registry;
}

int CombatEffect::GetEffectAmount(int level, std::span<const std::int32_t> effectAmounts) {
  // With amounts {10, 20, 30}, level 3 gives 30, while levels 0 and 4 give 0.
  if (level < 1 || static_cast<std::size_t>(level) > effectAmounts.size()) {
    return 0;
  }
  return effectAmounts[static_cast<std::size_t>(level) - 1];
}

int CombatEffect::GetEffectAmount(const Source* source, std::span<const std::int32_t> effectAmounts) {
  // A missing source counts as level 0, which yields 0.
  return GetEffectAmount(source == nullptr ? 0 : source->level, effectAmounts);
}

int CombatEffect::SourceAttackPower(const Source* source) {
  return source == nullptr ? 0 : source->attackPower;
}

}  // namespace vestrel

#include "game/combat/effects/CombatEffect.h"

#include "game/combat/effects/DataCombatEffect.h"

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
  static KindRegistry<CombatEffect> registry = [] {
    KindRegistry<CombatEffect> r;
    DataCombatEffect::RegisterKinds(r);
    return r;
  }();
  return registry;
}

int CombatEffect::GetEffectAmount(int level, const std::vector<std::int32_t>& effectAmounts) {
  if (level < 1 || static_cast<std::size_t>(level) > effectAmounts.size()) {
    return 0;
  }
  return effectAmounts[static_cast<std::size_t>(level) - 1];
}

}  // namespace vestrel

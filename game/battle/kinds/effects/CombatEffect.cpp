#include "game/battle/kinds/effects/CombatEffect.h"

#include <map>
#include <set>
#include <string>

#include <spdlog/spdlog.h>

#include "game/battle/kinds/effects/CombatEffectKinds.h"

namespace vestrel {

namespace {

struct Behaviours {
  std::map<std::string, CombatEffect::Behaviour, std::less<>> byKind;
  std::set<std::string, std::less<>> loggedMissing;
  // Changes with every change of byKind; never 0.
  std::uint64_t generation = 1;
};

Behaviours& InstalledBehaviours() {
  static Behaviours behaviours;
  return behaviours;
}

}  // namespace

void CombatEffect::SetBehaviour(std::string_view kind, Behaviour behaviour) {
  InstalledBehaviours().byKind.insert_or_assign(std::string(kind), std::move(behaviour));
  ++InstalledBehaviours().generation;
}

const CombatEffect::Behaviour* CombatEffect::FindBehaviour(std::string_view kind) {
  const auto& byKind = InstalledBehaviours().byKind;
  const auto found = byKind.find(kind);
  return found == byKind.end() ? nullptr : &found->second;
}

const CombatEffect::Behaviour* CombatEffect::InstalledBehaviour() const {
  const std::uint64_t generation = InstalledBehaviours().generation;
  if (_behaviourGeneration != generation) {
    _behaviour = FindBehaviour(_name);
    _behaviourGeneration = generation;
  }
  return _behaviour;
}

void CombatEffect::ClearBehaviours() {
  ++InstalledBehaviours().generation;
  InstalledBehaviours().byKind.clear();
  InstalledBehaviours().loggedMissing.clear();
}

void CombatEffect::Activate(VestrelCard* source, const std::vector<IDamageable*>& targets,
                            CardController* cardController, CombatEffectFinished combatEffectFinished,
                            std::span<ImpactParticle* const> impactParticles) const {
  if (targets.empty()) {
    if (combatEffectFinished) combatEffectFinished();
    return;
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    ImpactParticle* particle = i < impactParticles.size() ? impactParticles[i] : nullptr;
    ActivateEffect(source, targets[i], cardController, particle, combatEffectFinished);
  }
}

void CombatEffect::ActivateEffect(VestrelCard* source, IDamageable* target, CardController* cardController,
                                  ImpactParticle* impactParticle, const CombatEffectFinished& combatEffectFinished) const {
  if (const Behaviour* behaviour = InstalledBehaviour(); behaviour != nullptr && behaviour->activate) {
    behaviour->activate(*this, source, target, cardController, impactParticle, combatEffectFinished);
    return;
  }
  if (InstalledBehaviours().loggedMissing.insert(_name).second) {
    spdlog::error("Combat effect kind \"{}\" has no activation yet; it changes nothing", _name);
  }
  if (combatEffectFinished) combatEffectFinished();
}

void CombatEffect::ResolveReferences(const DefinitionLookup& /*lookup*/, ContentReport& /*report*/,
                                     const std::string& /*asset*/) {}

void CombatEffect::Validate(ContentReport& /*report*/, const std::string& /*asset*/, int /*maxLevel*/) const {}

bool CombatEffect::IsPossible(VestrelCard* source, CardController* cardController) const {
  const Behaviour* behaviour = InstalledBehaviour();
  return behaviour == nullptr || !behaviour->isPossible || behaviour->isPossible(*this, source, cardController);
}

bool CombatEffect::IsUseful(VestrelCard* source, CardController* cardController) const {
  const Behaviour* behaviour = InstalledBehaviour();
  return behaviour == nullptr || !behaviour->isUseful || behaviour->isUseful(*this, source, cardController);
}

KindRegistry<CombatEffect>& CombatEffect::Registry() {
  static KindRegistry<CombatEffect> registry(&CombatEffectKinds::RegisterAll<CombatEffect>);
  return registry;
}

int CombatEffect::GetEffectAmount(int level, std::span<const std::int32_t> effectAmounts) {
  if (level < 1 || static_cast<std::size_t>(level) > effectAmounts.size()) {
    return 0;
  }
  return effectAmounts[static_cast<std::size_t>(level) - 1];
}

int CombatEffect::GetEffectAmount(const Source* source, std::span<const std::int32_t> effectAmounts) {
  return GetEffectAmount(source == nullptr ? 0 : source->level, effectAmounts);
}

int CombatEffect::SourceAttackPower(const Source* source) {
  return source == nullptr ? 0 : source->attackPower;
}

}  // namespace vestrel

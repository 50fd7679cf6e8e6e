#include "game/battle/kinds/targets/TargetDefinition.h"

#include <map>

#include <spdlog/spdlog.h>

#include "game/battle/kinds/targets/TargetDefinitionKinds.h"
#include "game/content/DefinitionReader.h"

namespace vestrel {

namespace {

struct Installed {
  std::map<std::string, TargetDefinition::Rules, std::less<>> byKind;
  // Changes with every change of byKind; never 0.
  std::uint64_t generation = 1;
};

Installed& RuleTable() {
  static Installed installed;
  return installed;
}

}  // namespace

void TargetDefinition::SetRules(std::string_view kind, Rules rules) {
  RuleTable().byKind.insert_or_assign(std::string(kind), std::move(rules));
  ++RuleTable().generation;
}

const TargetDefinition::Rules* TargetDefinition::FindRules(std::string_view kind) {
  const auto found = RuleTable().byKind.find(kind);
  return found == RuleTable().byKind.end() ? nullptr : &found->second;
}

void TargetDefinition::ClearRules() {
  RuleTable().byKind.clear();
  ++RuleTable().generation;
}

const TargetDefinition::Rules* TargetDefinition::InstalledRules() const {
  const std::uint64_t generation = RuleTable().generation;
  if (_rulesGeneration != generation) {
    _rules = FindRules(_kind);
    _rulesGeneration = generation;
  }
  return _rules;
}

void TargetDefinition::Read(DefinitionReader& /*reader*/) {}

std::vector<IDamageable*> TargetDefinition::GetPossibleTargets(CardController* cardController, VestrelCard* sourceCard,
                                                                bool useSyncedRandomness,
                                                                bool& targetChoicePossible) const {
  targetChoicePossible = false;
  if (const Rules* rules = InstalledRules(); rules != nullptr && rules->getPossibleTargets) {
    return rules->getPossibleTargets(cardController, sourceCard, useSyncedRandomness, targetChoicePossible);
  }
  // Until the battle gives the kind its rules nothing can be targeted, which keeps the skill
  // unusable rather than wrong.
  if (Registry().LogOnce(_kind)) {
    spdlog::error("Target kind \"{}\" has no board rules registered; its skills are unavailable", _kind);
  }
  return {};
}

bool TargetDefinition::TargetIsAvailable(CardController* cardController, VestrelCard* sourceCard) const {
  if (const Rules* rules = InstalledRules(); rules != nullptr && rules->targetIsAvailable) {
    return rules->targetIsAvailable(cardController, sourceCard);
  }
  bool targetChoicePossible = false;
  return !GetPossibleTargets(cardController, sourceCard, false, targetChoicePossible).empty();
}

bool TargetDefinition::IsUsefulAsTarget(CardController* cardController) const {
  const Rules* rules = InstalledRules();
  return rules == nullptr || !rules->isUsefulAsTarget || rules->isUsefulAsTarget(cardController);
}

engine::Vector3 TargetDefinition::GetTargetsCenterPosition(CardController* cardController) const {
  const Rules* rules = InstalledRules();
  if (rules == nullptr || !rules->getTargetsCenterPosition) return engine::Vector3::Zero();
  return rules->getTargetsCenterPosition(cardController);
}

bool TargetDefinition::GetAddColumnTarget() const { return false; }

bool TargetDefinition::UseAnyCreatureWindowSize() const { return false; }

KindRegistry<TargetDefinition>& TargetDefinition::Registry() {
  static KindRegistry<TargetDefinition> registry(&TargetDefinitionKinds::RegisterAll<TargetDefinition>);
  return registry;
}

}  // namespace vestrel

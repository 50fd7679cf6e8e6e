#include "game/combat/targets/TargetDefinition.h"

#include <array>
#include <set>

#include <spdlog/spdlog.h>

#include "game/content/DefinitionReader.h"

namespace vestrel {
namespace {

constexpr std::array<std::string_view, 22> KIND_NAMES{
    "AllAllyCreatures",  "AllCreatures",          "AllEnemyCreatures",     "AllEnemyCreaturesOrAvatar",
    "AllOtherCreatures", "AllyAvatar",            "AllyCounter",           "AllyCreature",
    "AllyCreatureNotEnraged", "AnyCreature",      "AnyCreatureExceptSelf", "AnyCreatureNotEnraged",
    "AttackedCreatures", "TriggerSourceCreature", "EnemyAvatar",           "EnemyCreature",
    "EnemyCreatureColumn", "EnemyCreatureOrAvatar", "NoTarget",            "RandomEnemyCreature",
    "RandomEnemyCreatureOrAvatar", "Self"};

}  // namespace

void TargetDefinition::Read(DefinitionReader& /*reader*/) {}

bool TargetDefinition::TargetIsAvailable(CardController* /*cardController*/, VestrelCard* /*sourceCard*/) const {
  // The counter routine supplies these targets itself, so they are always there.
  if (_kind == "AttackedCreatures" || _kind == "TriggerSourceCreature") {
    return true;
  }
  if (_kind == "NoTarget") {
    return false;
  }
  // The board rules of the other kinds come with the battle's own registration of the kind;
  // until then nothing can be targeted, which keeps the skill unusable rather than wrong.
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(_kind).second) {
    spdlog::error("Target kind \"{}\" has no board rules registered; its skills are unavailable", _kind);
  }
  return false;
}

bool TargetDefinition::IsUsefulAsTarget(CardController* /*cardController*/) const { return true; }

bool TargetDefinition::GetAddColumnTarget() const { return _kind == "EnemyCreatureColumn"; }

bool TargetDefinition::UseAnyCreatureWindowSize() const {
  return _kind == "AnyCreature" || _kind == "AnyCreatureExceptSelf" || _kind == "AnyCreatureNotEnraged";
}

KindRegistry<TargetDefinition>& TargetDefinition::Registry() {
  static KindRegistry<TargetDefinition> registry = [] {
    KindRegistry<TargetDefinition> r;
    for (const auto kind : KIND_NAMES) {
      r.Register(std::string(kind), [kind] { return std::make_unique<TargetDefinition>(std::string(kind)); });
    }
    return r;
  }();
  return registry;
}

std::span<const std::string_view> TargetDefinition::KindNames() { return KIND_NAMES; }

}  // namespace vestrel

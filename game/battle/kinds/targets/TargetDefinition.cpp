/*
 * Supplies the defaults that target kinds inherit, and the registry they are found in.
 * Availability follows from a kind's candidate list and the frame centre from its frame(), so
 * overriding those changes both answers.
 */
#include "game/battle/kinds/targets/TargetDefinition.h"

#include "game/battle/kinds/targets/TargetDefinitionKinds.h"
#include "game/content/DefinitionReader.h"

namespace vestrel {

void TargetDefinition::Read(DefinitionReader& /*reader*/) {}

bool TargetDefinition::TargetIsAvailable(const EffectBattle& battle) const {
  bool targetChoicePossible = false;
  // Passing false keeps a mere query from advancing the duel generator; the choice flag is
  // required by the call and then dropped.
  return !GetPossibleTargets(battle, false, targetChoicePossible).empty();
}

bool TargetDefinition::IsUsefulAsTarget(const EffectBattle& /*battle*/) const { return true; }

TargetDefinition::Frame TargetDefinition::frame() const { return Frame::None; }

engine::Vector3 TargetDefinition::GetTargetsCenterPosition(const EffectBattle& battle) const {
  switch (frame()) {
    case Frame::OwnBoard:
      return battle.boardCentre(EffectBattle::Side::Own);
    case Frame::EnemyBoard:
      return battle.boardCentre(EffectBattle::Side::Enemy);
    case Frame::BothBoards:
      return battle.bothBoardsCentre();
    // No default label, so a compiler can warn when a new Frame value is not handled.
    case Frame::None:
      break;
  }
  return engine::Vector3::Zero();
}

bool TargetDefinition::GetAddColumnTarget() const { return false; }

KindRegistry<TargetDefinition>& TargetDefinition::Registry() {
  // A function-local static is built once, on the first call, which avoids depending on the
  // initialisation order of other globals.
  static KindRegistry<TargetDefinition> registry(&TargetDefinitionKinds::RegisterAll<TargetDefinition>);
  return registry;
}

}  // namespace vestrel

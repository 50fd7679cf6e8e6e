#pragma once

namespace vestrel {

// Why a card, a skill or a draw cannot be used right now.
enum class ActionNotPossibleReason : int {
  None = 0,
  InsufficientEnergy = 1,
  InsufficientMana = 2,
  MaxCardsInHand = 3,
  NoTargetAvailable = 4,
  EffectNotPossible = 5,
  // Values are stored and sent: new ones only go after the last.
  NotYourTurn = 6,
  SkillAlreadyUsed = 7,
};

}  // namespace vestrel

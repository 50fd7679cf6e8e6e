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
};

}  // namespace vestrel

#pragma once

#include <vector>

namespace vestrel {

class CardStack;
class IDamageable;
class VestrelCard;

// Told when a card motion starts, before the motion touches anything, so a drawn board can play
// the same motion on its own card faces. The battle's timing never depends on an observer.
class ICardMotionObserver {
public:
  virtual ~ICardMotionObserver() = default;

  virtual void OnMovementStarted(VestrelCard& sourceCard, VestrelCard* destination, bool faceDownAtDestination) = 0;
  // duration: the lunge's length as the battle times it.
  virtual void OnAttackStarted(VestrelCard& sourceCard, const std::vector<IDamageable*>& targets, float duration) = 0;
  virtual void OnScaleUpStarted(VestrelCard& sourceCard) = 0;
  virtual void OnScaleDownStarted(VestrelCard& sourceCard) = 0;
  virtual void OnFlipStarted(VestrelCard& sourceCard) = 0;
  virtual void OnStackMovementStarted(CardStack& from, CardStack& to, int cardCount) = 0;
  virtual void OnMoveToTopStarted(VestrelCard& sourceCard, CardStack& cardStack, bool isPlayer) = 0;
};

}  // namespace vestrel

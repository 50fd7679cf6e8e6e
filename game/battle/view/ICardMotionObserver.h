#pragma once

#include <memory>
#include <vector>

#include "game/battle/view/CardPlace.h"

namespace vestrel {

class CardBattleData;
class CardStack;
class IDamageable;
class VestrelCard;

// Told when a card motion starts, before the motion touches anything, so a drawn board can play
// the same motion on its own card faces. The battle's timing never depends on an observer.
class ICardMotionObserver {
public:
  virtual ~ICardMotionObserver() = default;

  // A travel of record from one place to another (a pile's place or a card view).
  virtual void OnMovementStarted(const CardPlace& from, const CardPlace& to, const std::shared_ptr<CardBattleData>& record,
                                 bool faceDownAtDestination) = 0;
  // duration: the lunge's length as the battle times it.
  virtual void OnAttackStarted(VestrelCard& sourceCard, const std::vector<IDamageable*>& targets, float duration) = 0;
  virtual void OnScaleUpStarted(VestrelCard& sourceCard) = 0;
  virtual void OnScaleDownStarted(VestrelCard& sourceCard) = 0;
  virtual void OnFlipStarted(VestrelCard& sourceCard) = 0;
  virtual void OnStackMovementStarted(CardStack& from, CardStack& to, int cardCount) = 0;
  // A record below the pile's top is lifted onto it.
  virtual void OnMoveToTopStarted(CardStack& cardStack, const std::shared_ptr<CardBattleData>& record, bool isPlayer) = 0;
};

}  // namespace vestrel

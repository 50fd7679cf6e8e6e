#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/battle/view/CardPlace.h"

namespace engine {
class Transform;
}  // namespace engine

namespace vestrel {

class CardBattleData;
class CardStack;
class IDamageable;
class VestrelCard;

// The parts of a board drawn in its own space (the window's) that one motion moves beside the
// battle's own card: the battle's animator moves them itself, with the same times, on the drawn
// layer (CardAnimator::SetDrawnLayer). Empty: nothing is drawn for the motion.
struct DrawnMotion {
  // The drawn card that moves: a travel's drawn start, the lunging, turning or lifted face.
  VestrelCard* card = nullptr;
  // A travel's drawn end.
  VestrelCard* destination = nullptr;
  // A lunge's drawn target (the targets' centre) or the lift's drawn end, in world space.
  engine::Vector3 target{};
  // The pile turned back into the deck: its drawn parent, its faces bottom first and the faces of
  // the deck they fly to.
  engine::Transform* pile = nullptr;
  std::vector<VestrelCard*> cards;
  std::vector<VestrelCard*> destinations;
  // When the drawn part ends.
  std::function<void()> finished;

  bool empty() const { return card == nullptr && pile == nullptr; }
};

// Told when a card motion starts, before the motion touches anything; a drawn board answers with
// the drawn parts the motion moves too. The battle's timing never depends on an observer.
class ICardMotionObserver {
public:
  virtual ~ICardMotionObserver() = default;

  // A travel of record from one place to another (a pile's place or a card view).
  virtual DrawnMotion OnMovementStarted(const CardPlace& from, const CardPlace& to,
                                        const std::shared_ptr<CardBattleData>& record, bool faceDownAtDestination) = 0;
  // duration: the lunge's length as the battle times it (the drawn lunge lasts as long).
  virtual DrawnMotion OnAttackStarted(VestrelCard& sourceCard, const std::vector<IDamageable*>& targets,
                                      float duration) = 0;
  // The acting creature grows and shrinks back: a drawn board follows the battle card's scale.
  virtual void OnScaleUpStarted(VestrelCard& sourceCard) = 0;
  virtual void OnScaleDownStarted(VestrelCard& sourceCard) = 0;
  virtual DrawnMotion OnFlipStarted(VestrelCard& sourceCard) = 0;
  virtual DrawnMotion OnStackMovementStarted(CardStack& from, CardStack& to, int cardCount) = 0;
  // A record below the pile's top is lifted onto it.
  virtual DrawnMotion OnMoveToTopStarted(CardStack& cardStack, const std::shared_ptr<CardBattleData>& record,
                                         bool isPlayer) = 0;
};

}  // namespace vestrel

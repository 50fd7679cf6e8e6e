/*
 * Runs the battle's card motions as timed routines that report through callbacks. The public
 * methods work out a duration and start one of three coroutines: a plain wait, a hand layout or a
 * two-part lunge. Apart from the hand layout, the flip and the animating flag, a motion changes
 * nothing on the cards, so its visible effect on the battle is when its callback comes.
 */
#include "game/combat/CardAnimator.h"

#include "engine/core/GameObject.h"
#include "game/cards/Utilities.h"
#include "game/combat/CardStack.h"
#include "game/combat/IDamageable.h"
#include "game/combat/VestrelCard.h"

namespace vestrel {

// The callback is taken by value because the coroutine keeps it across the wait, after the caller
// has returned. An empty callback is allowed.
engine::Routine CardAnimator::IE_After(float seconds, AnimationFinished animationFinished) {
  co_await engine::WaitForSeconds(seconds);
  if (animationFinished) animationFinished();
}

void CardAnimator::AnimateMovement(VestrelCard& /*sourceCard*/, VestrelCard* /*destination*/,
                                   bool /*faceDownAtDestination*/, AnimationFinished animationFinished) {
  StartRoutine(IE_After(_movementAnimationDuration, std::move(animationFinished)));
}

engine::Routine CardAnimator::IE_HandMovement(std::vector<VestrelCard*> sourceCards,
                                              std::vector<engine::Vector3> positions,
                                              std::vector<engine::Vector3> rotations,
                                              AnimationFinished animationsFinished) {
  // An empty hand has nothing to move, so it finishes without the wait.
  if (!sourceCards.empty()) co_await engine::WaitForSeconds(_movementAnimationDuration);
  // Cards jump to their final pose once the wait is over. The shortest list sets the limit: 3
  // cards with 2 positions place only the first two. The cards are held as plain pointers and must
  // outlive the wait.
  for (std::size_t i = 0; i < sourceCards.size() && i < positions.size() && i < rotations.size(); ++i) {
    engine::Transform& transform = sourceCards[i]->gameObject().transform();
    transform.SetLocalPosition(positions[i]);
    transform.SetLocalEulerAngles(rotations[i]);
  }
  if (animationsFinished) animationsFinished();
}

void CardAnimator::AnimateHandMovement(std::vector<VestrelCard*> sourceCards,
                                       std::vector<engine::Vector3> destinationPositions,
                                       std::vector<engine::Vector3> destinationRotations,
                                       AnimationFinished animationsFinished) {
  StartRoutine(IE_HandMovement(std::move(sourceCards), std::move(destinationPositions), std::move(destinationRotations),
                               std::move(animationsFinished)));
}

// With the default values a distance of 4 lasts 0.5 * (4 * 0.5 + 1) = 1.5 seconds, and a distance
// of 0 lasts the base 0.5.
float CardAnimator::AttackDuration(engine::Vector3 source, engine::Vector3 target) const {
  return _attackAnimationDuration * (engine::Vector3::Distance(source, target) * _distanceMultiplier + 1.0f);
}

// A lunge of 1.5 seconds calls targetReached at 0.75 and animationFinished at 1.5. The animating
// flag is cleared after animationFinished has returned, so that callback runs before the clearing.
engine::Routine CardAnimator::IE_Attack(VestrelCard* sourceCard, float duration, AnimationFinished targetReached,
                                        AnimationFinished animationFinished) {
  sourceCard->SetIsAnimating(true);
  co_await engine::WaitForSeconds(duration * 0.5f);
  if (targetReached) targetReached();
  co_await engine::WaitForSeconds(duration * 0.5f);
  if (animationFinished) animationFinished();
  sourceCard->SetIsAnimating(false);
}

void CardAnimator::PlayAttackAnimation(VestrelCard& sourceCard, std::vector<IDamageable*> targets,
                                       AnimationFinished targetReached, AnimationFinished animationFinished) {
  std::vector<engine::Vector3> positions;
  // Targets that are null or have no view object are left out of the centre point. The duration is
  // fixed here, so targets that move later do not change it.
  for (IDamageable* target : targets) {
    if (target != nullptr && target->viewObject() != nullptr) positions.push_back(target->viewObject()->transform().position());
  }
  const float duration =
      AttackDuration(sourceCard.gameObject().transform().position(), Utilities::GetCenterPosition(positions));
  StartRoutine(IE_Attack(&sourceCard, duration, std::move(targetReached), std::move(animationFinished)));
}

void CardAnimator::PlayScaleUpAnimation(VestrelCard& /*sourceCard*/, AnimationFinished animationFinished) {
  StartRoutine(IE_After(_scaleUpDuration, std::move(animationFinished)));
}

void CardAnimator::PlayScaleDownAnimation(VestrelCard& /*sourceCard*/, AnimationFinished animationFinished) {
  // The delay counts as part of the motion: by default the callback comes after 0.2 + 0.2 = 0.4
  // seconds.
  StartRoutine(IE_After(_scaleDownDelay + _scaleDownDuration, std::move(animationFinished)));
}

void CardAnimator::PlayFlipAnimation(VestrelCard& sourceCard, AnimationFinished animationFinished) {
  VestrelCard* card = &sourceCard;
  StartRoutine(IE_After(_flipAnimationDuration, [card, animationFinished = std::move(animationFinished)] {
    // The face turns at the end of the wait and before the callback, so the callback sees the new
    // side. The side is read at that moment, not when the flip started.
    card->SetFaceDown(!card->isFaceDown());
    if (animationFinished) animationFinished();
  }));
}

// Lasts 0.4 + 2.0 = 2.4 seconds by default whatever the card count, and SetDurations does not
// affect it.
void CardAnimator::PlayStackMovementAnimation(CardStack& /*from*/, CardStack& /*to*/, int /*cardCount*/,
                                              AnimationFinished animationFinished) {
  StartRoutine(IE_After(_stackFlipDuration + _stackMoveDuration, std::move(animationFinished)));
}

}  // namespace vestrel

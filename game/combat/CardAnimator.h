#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace vestrel {

class CardStack;
class IDamageable;
class VestrelCard;

// The card motions of the battle, each started by the step that needs it and reported through its
// callbacks on the scaled game clock. The battle keeps each motion's duration and order whether or
// not a card face is drawn: without a window nothing moves on screen but every motion still takes
// its time and ends where it would, so the rules wait exactly as they do in a windowed battle.
class CardAnimator : public engine::Component {
public:
  using AnimationFinished = std::function<void()>;

  float movementAnimationDuration() const { return _movementAnimationDuration; }
  float flipAnimationDuration() const { return _flipAnimationDuration; }
  void SetDurations(float movement, float flip, float attack) {
    _movementAnimationDuration = movement;
    _flipAnimationDuration = flip;
    _attackAnimationDuration = attack;
  }

  // A card travels from sourceCard to destination; the destination is filled by the caller at the end.
  void AnimateMovement(VestrelCard& sourceCard, VestrelCard* destination, bool faceDownAtDestination,
                       AnimationFinished animationFinished);
  void AnimateHandMovement(std::vector<VestrelCard*> sourceCards, std::vector<engine::Vector3> destinationPositions,
                           std::vector<engine::Vector3> destinationRotations, AnimationFinished animationsFinished);
  // targetReached comes at half the lunge; the lunge is longer for a far target.
  void PlayAttackAnimation(VestrelCard& sourceCard, std::vector<IDamageable*> targets, AnimationFinished targetReached,
                           AnimationFinished animationFinished);
  void PlayScaleUpAnimation(VestrelCard& sourceCard, AnimationFinished animationFinished);
  void PlayScaleDownAnimation(VestrelCard& sourceCard, AnimationFinished animationFinished);
  void PlayFlipAnimation(VestrelCard& sourceCard, AnimationFinished animationFinished);
  void PlayStackMovementAnimation(CardStack& from, CardStack& to, int cardCount, AnimationFinished animationFinished);

  // How long a lunge from source to target lasts.
  float AttackDuration(engine::Vector3 source, engine::Vector3 target) const;

private:
  engine::Routine IE_After(float seconds, AnimationFinished animationFinished);
  engine::Routine IE_Attack(VestrelCard* sourceCard, float duration, AnimationFinished targetReached,
                            AnimationFinished animationFinished);
  engine::Routine IE_HandMovement(std::vector<VestrelCard*> sourceCards, std::vector<engine::Vector3> positions,
                                  std::vector<engine::Vector3> rotations, AnimationFinished animationsFinished);

  float _flipAnimationDuration = 0.5f;
  float _movementAnimationDuration = 0.5f;
  float _attackAnimationDuration = 0.5f;
  float _distanceMultiplier = 0.5f;
  float _scaleUpAmount = 1.1f;
  float _scaleUpDuration = 0.2f;
  float _scaleDownDelay = 0.2f;
  float _scaleDownDuration = 0.2f;
  float _stackFlipDuration = 0.4f;
  float _stackMoveDuration = 2.0f;
};

}  // namespace vestrel

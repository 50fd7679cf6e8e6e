#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/battle/view/CardPlace.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace vestrel {

class CardBattleData;
class CardStack;
class ICardMotionObserver;
class IDamageable;
class VestrelCard;

// The card motions of the battle, each started by the step that needs it and reported through its
// callbacks on the scaled game clock. Every motion keeps its duration and its moments (the hit of
// a lunge, the change of side in a turn-over) whether or not a card face is drawn: the motions act
// on the cards' transforms, which exist without a window too. What only the window needs is
// optional: the top layer cards in motion are put under, and the pool of proxy views that travel.
// Without proxies a travel still takes its time and ends where it would. A board drawn in its own
// space (the window's) is the motion observer: it hands back the drawn parts of each motion, which
// this same animator moves on the drawn layer beside the battle's own, started in the same frame
// with the same times, so the drawn motion ends when the battle's does.
class CardAnimator : public engine::Component {
public:
  using AnimationFinished = std::function<void()>;

  static constexpr engine::Vector3 FACE_DOWN_ROTATION{0.0f, 180.0f, 0.0f};
  static constexpr engine::Vector3 FACE_UP_ROTATION{0.0f, 360.0f, 0.0f};
  static constexpr float FACE_DOWN_THRESHOLD = 90.0f;
  static constexpr float FACE_UP_THRESHOLD = 270.0f;

  CardAnimator();

  float movementAnimationDuration() const { return _movementAnimationDuration; }
  float flipAnimationDuration() const { return _flipAnimationDuration; }
  void SetDurations(float movement, float flip, float attack) {
    _movementAnimationDuration = movement;
    _flipAnimationDuration = flip;
    _attackAnimationDuration = attack;
  }
  // A battle that nothing draws (the computer battles' runner) lays the hand out at once instead
  // of tweening it; every layout still lasts its time and calls back at its end.
  void SetSnapHandLayouts(bool snap) { _snapHandLayouts = snap; }
  // Told at the start of every motion (one observer; none by default).
  void SetMotionObserver(ICardMotionObserver* observer) { _motionObserver = observer; }
  // The drawn board's layer: where its parts in motion draw, its travelling cards, and the lift
  // onto a pile in its units. The observer's parts move there.
  void SetDrawnLayer(engine::GameObject* topField, std::vector<VestrelCard*> proxies, engine::Vector3 liftDistance);
  // Offset of the lift onto a pile, in the cards' space.
  void SetMoveToTopDistance(engine::Vector3 distance) { _battle.liftDistance = distance; }
  float moveToTopDuration() const { return _moveToTopDuration; }
  // Lengthening of a lunge per unit of distance of the cards' space (0.5 per world unit).
  void SetDistanceMultiplier(float multiplier) { _distanceMultiplier = multiplier; }
  // The scene's parts: the layer moving cards draw in, and the proxies that travel.
  void SetTopField(engine::GameObject* topField) { _battle.topField = topField; }
  void SetAnimationVestrelCards(std::vector<VestrelCard*> proxies);
  // An empty curve moves in a straight line (0 -> 1), never pins the card at its start.
  void SetMovementCurve(engine::AnimationCurve curve) { _movementCurve = std::move(curve); }
  void SetAttackPositionCurve(engine::AnimationCurve curve) { _attackPositionCurve = std::move(curve); }
  const engine::AnimationCurve& movementCurve() const { return _movementCurve; }
  const engine::AnimationCurve& attackPositionCurve() const { return _attackPositionCurve; }
  // A curve's value at normalised time x, clamped to 0..1.
  static float Sample(const engine::AnimationCurve& curve, float x);

  // A card travels from one place to another (the caller fills the destination at the end): from a
  // card view or a pile's place (the pile's record there sets off face up, as piles keep them) to a
  // card view or a pile's place. Timed the same whether or not a proxy draws it.
  void AnimateMovement(CardPlace from, CardPlace to, bool faceDownAtDestination, AnimationFinished animationFinished,
                       engine::Transform* transformInHierarchy = nullptr);
  void AnimateMovement(VestrelCard& sourceCard, VestrelCard* destination, bool faceDownAtDestination,
                       AnimationFinished animationFinished, engine::Transform* transformInHierarchy = nullptr);
  // Each card to its place and tilt. A new layout of the same hand completes the one still running:
  // its callback comes at once, so the hand never waits for a layout that was overtaken.
  void AnimateHandMovement(std::vector<VestrelCard*> sourceCards, std::vector<engine::Vector3> destinationPositions,
                           std::vector<engine::Vector3> destinationRotations, AnimationFinished animationsFinished);
  // targetReached comes once, in the first frame at or past half the lunge, whatever the curve.
  void PlayAttackAnimation(VestrelCard& sourceCard, std::vector<IDamageable*> targets, AnimationFinished targetReached,
                           AnimationFinished animationFinished);
  // The same lunge towards a world point, lasting the given time (a drawn copy of a lunge the
  // battle times in its own space); an observer hears it without targets.
  void PlayAttackAnimation(VestrelCard& sourceCard, engine::Vector3 target, float duration,
                           AnimationFinished targetReached, AnimationFinished animationFinished);
  void PlayScaleUpAnimation(VestrelCard& sourceCard, AnimationFinished animationFinished);
  void PlayScaleDownAnimation(VestrelCard& sourceCard, AnimationFinished animationFinished);
  // The side changes when the turning angle passes the threshold, partway through the turn.
  void PlayFlipAnimation(VestrelCard& sourceCard, AnimationFinished animationFinished);
  void PlayStackMovementAnimation(CardStack& from, CardStack& to, int cardCount, AnimationFinished animationFinished);
  // The same with the pile's parts given one by one: the parent that turns, its views bottom first
  // and the views of the destination pile.
  void PlayStackMovementAnimation(engine::Transform& stackParent, std::vector<VestrelCard*> sourceCards,
                                  std::vector<VestrelCard*> destinationCards, int cardCount,
                                  AnimationFinished animationFinished);
  // A record below the top of its pile is lifted out (up for the player's pile, down for the
  // opponent's), laid on the top card's place and becomes the top record. The pile has no view
  // per card: the lift is timed here and drawn by the observer.
  void PlayMoveToTopAnimation(CardStack& cardStack, std::shared_ptr<CardBattleData> record, bool isPlayer,
                              AnimationFinished animationFinished);
  // The lift alone, to a world point: the card goes back under its parent at the end.
  void PlayLiftAnimation(VestrelCard& sourceCard, engine::Vector3 endPosition, bool isPlayer,
                         AnimationFinished animationFinished);

  // How long a lunge from source to target lasts.
  float AttackDuration(engine::Vector3 source, engine::Vector3 target) const;
  // The local y-angle of a turn-over from one angle to another at a share of its duration: each
  // angle moves straight to its target (0 -> 180 passes 90, 180 -> 360 passes 270) on the default ease.
  static float FlipAngle(float fromY, float toY, float share);
  // The share of a turn-over's duration at which the angle passes the threshold (1 if never).
  static float FlipCrossing(float fromY, float toY, float threshold);
  // Proxies travelling now (the battle's and the drawn board's).
  int busyProxies() const;

private:
  struct HandLayout;
  // Where motions draw: the battle's own cards, or a drawn board's.
  struct Layer {
    engine::GameObject* topField = nullptr;
    std::vector<engine::Ref<engine::GameObject>> proxies;
    engine::Vector3 liftDistance{1.0f, 1.0f, 0.0f};
    bool exhaustedLogged = false;
  };
  // A turn-over under way: what turns, to where, and when the side changes.
  struct Turn {
    engine::Ref<engine::GameObject> part;
    engine::Tween tween;
    engine::Vector3 to;
    double crossing = 0.0;
    bool startedFaceDown = false;
  };
  Turn StartTurn(VestrelCard* card);
  void EndTurn(VestrelCard* card, Turn& turn);
  // FlipCrossing, remembered: a turn-over from rest asks one of two questions, again and again.
  float KnownCrossing(float fromY, float toY, float threshold);

  void Travel(Layer& layer, CardPlace from, CardPlace to, const std::shared_ptr<CardBattleData>& record,
              bool faceDownAtDestination, AnimationFinished animationFinished, engine::Transform* transformInHierarchy);
  void StartAttack(Layer& layer, VestrelCard& sourceCard, engine::Vector3 target, float duration,
                   AnimationFinished targetReached, AnimationFinished animationFinished);
  static void SetProxies(Layer& layer, const std::vector<VestrelCard*>& proxies);
  // A motion's routine on its layer; the drawn ones are kept so a board that goes stops them.
  void StartOn(Layer& layer, engine::Routine routine);
  void StartDrawn(engine::Routine routine);
  engine::Routine IE_After(float seconds, AnimationFinished animationFinished);
  engine::Routine IE_HandLayout(std::shared_ptr<HandLayout> layout);
  engine::Routine IE_Movement(Layer* layer, VestrelCard* proxy, engine::Vector3 startPosition, engine::Vector3 startScale,
                              engine::Vector3 startRotation, engine::Ref<engine::GameObject> destination,
                              engine::Ref<CardStack> destinationPile, int destinationIndex, bool flips,
                              AnimationFinished animationFinished);
  engine::Routine IE_MoveToTop(engine::Ref<CardStack> cardStack, std::shared_ptr<CardBattleData> record,
                               AnimationFinished animationFinished);
  engine::Routine IE_Attack(Layer* layer, VestrelCard* sourceCard, engine::Vector3 source, engine::Vector3 target,
                            float duration,
                            AnimationFinished targetReached, AnimationFinished animationFinished);
  engine::Routine IE_Flip(VestrelCard* sourceCard, AnimationFinished animationFinished);
  engine::Routine IE_StackMovement(engine::Transform* stackParent, std::vector<VestrelCard*> views,
                                   std::vector<VestrelCard*> destinations, int cardCount,
                                   AnimationFinished animationFinished);
  engine::Routine IE_Lift(Layer* layer, VestrelCard* sourceCard, engine::Vector3 endPosition, bool isPlayer,
                          AnimationFinished animationFinished);
  VestrelCard* TakeProxy(Layer& layer);
  void CompleteLayoutsOf(const std::vector<VestrelCard*>& cards);

  Layer _battle;
  Layer _drawn;
  engine::AnimationCurve _movementCurve;
  float _flipAnimationDuration = 0.5f;
  float _movementAnimationDuration = 0.5f;
  engine::AnimationCurve _attackPositionCurve;
  float _attackAnimationDuration = 0.5f;
  float _distanceMultiplier = 0.5f;
  float _scaleUpAmount = 1.1f;
  float _scaleUpDuration = 0.2f;
  float _scaleDownDelay = 0.2f;
  float _scaleDownDuration = 0.2f;
  float _moveToTopDuration = 0.8f;
  float _stackFlipDuration = 0.4f;
  float _stackMoveDuration = 2.0f;

  struct Crossing {
    float fromY = 0.0f;
    float toY = 0.0f;
    float threshold = 0.0f;
    float share = 0.0f;
    bool known = false;
  };
  std::array<Crossing, 4> _crossings{};
  std::size_t _nextCrossing = 0;

  std::vector<std::shared_ptr<HandLayout>> _handLayouts;
  bool _snapHandLayouts = false;
  ICardMotionObserver* _motionObserver = nullptr;
  std::vector<engine::RoutineHandle> _drawnRoutines;
};

}  // namespace vestrel

/*
 * Moves, turns, lifts and scales cards, and calls back when each motion's time is over. Motions
 * run on two layers: the battle layer, whose callbacks drive the battle, and a drawn layer that an
 * observer can ask for to show the same motion on other cards. The public calls tell the observer
 * first, start the drawn part if it returns one, then start the battle's own. Tweens only move
 * things; coroutines keep the time, and set the final pose themselves where it matters. Travels
 * borrow a hidden proxy card from their layer and give it back at the end.
 */
#include "game/battle/view/CardAnimator.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/Utilities.h"
#include "game/battle/view/CardDisplayMode.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/view/ICardMotionObserver.h"
#include "game/battle/view/IDamageable.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/sfx/SfxPlayer.h"

namespace vestrel {

namespace {

// The hand a card view belongs to: slots sit under the hand, views under their slots.
const engine::Transform* HandOf(const VestrelCard* card) {
  const engine::Transform* slot = card->gameObject().transform().parent();
  return slot != nullptr ? slot->parent() : nullptr;
}

// A pile shows its cards' backs whatever their side.
bool ShowsBack(const VestrelCard& card) {
  return card.isFaceDown() || card.displayMode() == CardDisplayMode::BacksideOnly;
}

// Null for a card without a face. A turn of such a card still takes its time and changes the
// logical side, but rotates nothing.
engine::GameObject* RotationPart(VestrelCard& card) {
  auto* face = card.gameObject().GetComponent<VestrelCardFace>();
  return face != nullptr ? face->rotationParent() : nullptr;
}

// The drawn side follows the card's side (a card without a face has only the logical one).
void TurnOver(VestrelCard& card) {
  const bool faceDown = !card.isFaceDown();
  card.SetFaceDown(faceDown);
  // The face is flipped only when it disagrees with the new side. FlipSide is a toggle, so an
  // unconditional call could turn a face that already agrees the wrong way.
  if (auto* face = card.gameObject().GetComponent<VestrelCardFace>(); face != nullptr && face->isFaceDown() != faceDown) {
    face->FlipSide();
  }
}

// Drives apply(progress 0..1) each frame over the duration, linked to the moving object. A tween,
// not a frame loop, so a jumping test clock still knows when the motion ends.
engine::Tween Progress(engine::Tweens& tweens, engine::GameObject& link, float duration, std::function<void(float)> apply) {
  // The tween's getter and setter outlive this call, so the value they share lives on the heap and
  // is owned by both.
  auto progress = std::make_shared<float>(0.0f);
  return tweens
      .TweenFloat([progress] { return *progress; },
                  [progress, apply = std::move(apply)](float value) {
                    *progress = value;
                    apply(value);
                  },
                  1.0f, duration)
      .SetEase(engine::Ease::Linear)
      .SetLink(&link);
}

}  // namespace

// One running rearrangement of a hand. The list of layouts and the routine that times it both hold
// it, so it survives being dropped from either. Whichever of them ends it first, the callback runs
// once.
struct CardAnimator::HandLayout {
  std::vector<VestrelCard*> cards;
  std::vector<engine::Tween> tweens;
  AnimationFinished finished;
  bool done = false;

  void Finish() {
    if (done) return;
    // Marked before the callback runs: the callback may start another layout, which looks through
    // the running ones and must not finish this one again.
    done = true;
    if (finished) finished();
  }
};

CardAnimator::CardAnimator()
    : _movementCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)),
      // Out to the targets by half time, back to the start at the end.
      _attackPositionCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.0f, 0.0f}}) {}

void CardAnimator::SetProxies(Layer& layer, const std::vector<VestrelCard*>& proxies) {
  layer.proxies.clear();
  for (VestrelCard* proxy : proxies) {
    if (proxy == nullptr) continue;
    // Being inactive is what marks a proxy as free; TakeProxy looks for nothing else.
    proxy->gameObject().SetActive(false);
    layer.proxies.emplace_back(&proxy->gameObject());
  }
}

void CardAnimator::SetAnimationVestrelCards(std::vector<VestrelCard*> proxies) { SetProxies(_battle, proxies); }

void CardAnimator::StartOn(Layer& layer, engine::Routine routine) {
  // Only drawn routines are remembered, because SetDrawnLayer has to stop them when the drawn
  // board is replaced. Battle routines run on to their callbacks regardless.
  if (&layer == &_drawn) {
    StartDrawn(std::move(routine));
  } else {
    StartRoutine(std::move(routine));
  }
}

void CardAnimator::StartDrawn(engine::Routine routine) {
  // Finished handles are dropped at each start, so the list does not grow over a long battle.
  std::erase_if(_drawnRoutines, [](const engine::RoutineHandle& running) { return !running.IsRunning(); });
  _drawnRoutines.push_back(StartRoutine(std::move(routine)));
}

void CardAnimator::SetDrawnLayer(engine::GameObject* topField, std::vector<VestrelCard*> proxies,
                                 engine::Vector3 liftDistance) {
  // The drawn parts of the motions under way belong to the board that goes.
  for (const engine::RoutineHandle& running : _drawnRoutines) StopRoutine(running);
  // Stopped routines do not reach their finished callbacks. They also hold raw pointers to the old
  // board's cards, so they have to be stopped before the new proxies are set.
  _drawnRoutines.clear();
  _drawn.topField = topField;
  _drawn.liftDistance = liftDistance;
  SetProxies(_drawn, proxies);
}

float CardAnimator::Sample(const engine::AnimationCurve& curve, float x) {
  // A curve that overshoots is cut off here, so a card stays between its two end points.
  return std::clamp(curve.Evaluate(x), 0.0f, 1.0f);
}

float CardAnimator::FlipAngle(float fromY, float toY, float share) {
  return fromY + (toY - fromY) * engine::EaseValue(engine::DEFAULT_EASE, share);
}

int CardAnimator::busyProxies() const {
  int busy = 0;
  for (const Layer* layer : {&_battle, &_drawn}) {
    // Counts proxies that are still alive and active, on both layers; one that has been destroyed
    // counts as neither busy nor free.
    busy += static_cast<int>(std::count_if(layer->proxies.begin(), layer->proxies.end(),
                                           [](const auto& proxy) { return proxy && proxy->activeSelf(); }));
  }
  return busy;
}

// The time a motion takes is kept by a routine, never by its tweens: a tween whose card goes away is
// killed and would never call back.
engine::Routine CardAnimator::IE_After(float seconds, AnimationFinished animationFinished) {
  co_await engine::WaitForSeconds(seconds);
  if (animationFinished) animationFinished();
}

engine::Routine CardAnimator::IE_HandLayout(std::shared_ptr<HandLayout> layout) {
  co_await engine::WaitForSeconds(_movementAnimationDuration);
  // A newer layout of the same hand may have finished this one during the wait. Its callback has
  // run by then, and the cards belong to the newer layout.
  if (layout->done) co_return;
  // The tweens end in this frame too: the cards stand on their places before the callback.
  for (engine::Tween& tween : layout->tweens) tween.Kill(true);
  layout->Finish();
  std::erase_if(_handLayouts, [](const auto& running) { return running->done; });
}

// ---- travel ----

VestrelCard* CardAnimator::TakeProxy(Layer& layer) {
  // Finds a free proxy but does not reserve it. The caller has to activate it before another
  // travel starts, or both would get the same card.
  for (const auto& proxy : layer.proxies) {
    if (proxy && !proxy->activeSelf()) return proxy->GetComponent<VestrelCard>();
  }
  if (!layer.proxies.empty() && !layer.exhaustedLogged) {
    // Logged once per layer, since a busy battle could otherwise repeat the warning on every
    // travel.
    layer.exhaustedLogged = true;
    spdlog::warn("CardAnimator: all {} travelling cards are busy; a travel is timed without one", layer.proxies.size());
  }
  return nullptr;
}

void CardAnimator::AnimateMovement(VestrelCard& sourceCard, VestrelCard* destination, bool faceDownAtDestination,
                                   AnimationFinished animationFinished, engine::Transform* transformInHierarchy) {
  AnimateMovement(CardPlace::Of(&sourceCard), CardPlace::Of(destination), faceDownAtDestination,
                  std::move(animationFinished), transformInHierarchy);
}

void CardAnimator::AnimateMovement(CardPlace from, CardPlace to, bool faceDownAtDestination,
                                   AnimationFinished animationFinished, engine::Transform* transformInHierarchy) {
  // Stays null when the source is neither a card nor a pile place within 0 to cardCount - 1. The
  // travel still runs then, with a proxy that shows no record.
  std::shared_ptr<CardBattleData> record;
  if (from.card != nullptr) {
    record = from.card->sharedCardBattleData();
  } else if (from.pile != nullptr && from.pileIndex >= 0 && from.pileIndex < from.pile->cardCount()) {
    record = from.pile->cards()[static_cast<std::size_t>(from.pileIndex)].shared();
  }
  if (_motionObserver != nullptr) {
    // The drawn travel first, between the drawn places, with the drawn cards' own sides.
    DrawnMotion drawn = _motionObserver->OnMovementStarted(from, to, record, faceDownAtDestination);
    if (drawn.card != nullptr) {
      const CardPlace drawnFrom = CardPlace::Of(drawn.card);
      Travel(_drawn, drawnFrom, CardPlace::Of(drawn.destination), drawn.card->sharedCardBattleData(),
             faceDownAtDestination, std::move(drawn.finished), nullptr);
    }
  }
  Travel(_battle, from, to, record, faceDownAtDestination, std::move(animationFinished), transformInHierarchy);
}

void CardAnimator::Travel(Layer& layer, CardPlace from, CardPlace to, const std::shared_ptr<CardBattleData>& record,
                          bool faceDownAtDestination, AnimationFinished animationFinished,
                          engine::Transform* transformInHierarchy) {
  // A pile keeps its records face up: only a card view may show its back.
  const bool sourceShowsBack = from.card != nullptr && ShowsBack(*from.card);
  // The card turns on its way only if the two sides differ. A pile's record counts as face up, so
  // drawing it to a face-down place gives false != true and turns it; a card showing its back that
  // lands face down does not turn.
  const bool flips = sourceShowsBack != faceDownAtDestination;
  engine::Ref<CardStack> destinationPile(to.pile);
  // With no source there is nowhere to start from, so no proxy is taken and the travel is timed
  // only.
  VestrelCard* proxy = from.empty() ? nullptr : TakeProxy(layer);
  if (proxy == nullptr) {
    // Nothing to draw: the travel and its turn-over still take the same time, wait by wait.
    StartOn(layer, IE_Movement(&layer, nullptr, {}, {}, {}, nullptr, nullptr, 0, flips, std::move(animationFinished)));
    return;
  }
  engine::Vector3 sourcePosition;
  engine::Vector3 sourceAngles;
  float sourceScale = 1.0f;
  std::string backside;
  if (from.card != nullptr) {
    const engine::Transform& source = from.card->gameObject().transform();
    sourcePosition = source.position();
    sourceAngles = source.eulerAngles();
    sourceScale = source.lossyScale().x;
    backside = from.card->backsideSprite();
  } else {
    const engine::Transform& pile = from.pile->gameObject().transform();
    sourcePosition = from.pile->PlacePosition(from.pileIndex);
    sourceAngles = pile.eulerAngles();
    sourceScale = pile.lossyScale().x;
    backside = from.pile->backsideSprite();
  }
  engine::Transform& moving = proxy->gameObject().transform();
  if (transformInHierarchy != nullptr && transformInHierarchy->parent() != nullptr) {
    moving.SetParent(transformInHierarchy->parent());
    // Taking the given transform's place among its siblings draws the proxy at that depth. Without
    // such a transform it goes last under the top field, over its siblings there.
    moving.gameObject().SetSiblingIndex(transformInHierarchy->gameObject().siblingIndex());
  } else if (layer.topField != nullptr) {
    moving.SetParent(&layer.topField->transform());
    moving.gameObject().SetAsLastSibling();
  }
  moving.SetPosition(sourcePosition);
  moving.SetEulerAngles(sourceAngles);
  const float proxyWorld = moving.lossyScale().x;
  // Matches the source's size on screen whatever parent the proxy now has. A proxy with local
  // scale 1 and world scale 2, leaving a source of world scale 0.5, gets local scale 1 * (0.5 / 2)
  // = 0.25. This has to follow SetParent, which decides the world scale.
  if (proxyWorld != 0.0f) moving.SetLocalScale(moving.localScale() * (sourceScale / proxyWorld));
  proxy->SetBacksideSprite(backside);
  // The travel draws a copy: it keeps nothing of the battle alive and changes nothing in it.
  std::shared_ptr<CardBattleData> drawn = record ? std::make_shared<CardBattleData>(*record) : nullptr;
  proxy->SetCardBattleData(std::move(drawn), sourceShowsBack, nullptr);
  proxy->gameObject().SetActive(true);
  // Held as a reference that can be checked, since the routine uses it only after it has started
  // and the target may be gone by then.
  engine::Ref<engine::GameObject> destination(to.card != nullptr ? &to.card->gameObject() : nullptr);
  StartOn(layer, IE_Movement(&layer, proxy, moving.position(), moving.localScale(), moving.eulerAngles(), destination,
                           destinationPile, to.pileIndex, flips, std::move(animationFinished)));
}

// Moves one proxy from the pose it was given to the destination, turning it on the way if asked.
// With a null proxy it goes through the same waits and calls back at the same time, so the
// battle's timing does not depend on a free proxy.
engine::Routine CardAnimator::IE_Movement(Layer* layer, VestrelCard* proxy, engine::Vector3 startPosition, engine::Vector3 startScale,
                                          engine::Vector3 startRotation, engine::Ref<engine::GameObject> destination,
                                          engine::Ref<CardStack> destinationPile, int destinationIndex, bool flips,
                                          AnimationFinished animationFinished) {
  const double start = time().time();
  engine::Tween motion;
  std::function<void(float)> place;
  if (proxy != nullptr) {
    engine::Transform* moving = &proxy->gameObject().transform();
    engine::Vector3 endPosition = startPosition;
    engine::Vector3 endRotation = startRotation;
    engine::Vector3 endScale = startScale;
    // The end pose is read once, here, so a target that moves later is not followed. A card
    // destination goes before a pile. If neither is there, the end equals the start and the proxy
    // stays where it is until the time is up.
    if (engine::GameObject* target = destination.get()) {
      endPosition = target->transform().position();
      endRotation = target->transform().eulerAngles();
      const float proxyWorld = moving->lossyScale().x;
      if (proxyWorld != 0.0f) endScale = startScale * (target->transform().lossyScale().x / proxyWorld);
    } else if (CardStack* pile = destinationPile.get()) {
      const engine::Transform& pileTransform = pile->gameObject().transform();
      endPosition = pile->PlacePosition(destinationIndex);
      endRotation = pileTransform.eulerAngles();
      const float proxyWorld = moving->lossyScale().x;
      if (proxyWorld != 0.0f) endScale = startScale * (pileTransform.lossyScale().x / proxyWorld);
    }
    // Everything is captured by value, so the function can be used by the tween and again after it
    // to set the final pose.
    place = [moving, curve = _movementCurve, startPosition, endPosition, startScale, endScale, startRotation,
             endRotation](float x) {
      const float a = Sample(curve, x);
      moving->SetPosition(engine::Vector3::Lerp(startPosition, endPosition, a));
      moving->SetLocalScale(engine::Vector3::Lerp(startScale, endScale, a));
      moving->SetEulerAngles(engine::Vector3::Lerp(startRotation, endRotation, a));
    };
    motion = Progress(engine::Tweens::For(*this), proxy->gameObject(), _movementAnimationDuration, place);
  }
  // The turn-over runs beside the travel, timed from the same start, so the travel ends with the
  // later of the two whether or not anything is drawn.
  double end = _movementAnimationDuration;
  if (flips) {
    Turn turn = StartTurn(proxy);
    end = std::max(end, static_cast<double>(_flipAnimationDuration));
    // Each wait is measured from the common start, so a late frame is not added to the total. With
    // a travel of 0.5 seconds, a turn of 0.3 and a crossing at 0.15, waking at 0.17 leaves a
    // second wait of 0.33, and the end stays at 0.5.
    co_await engine::WaitForSeconds(static_cast<float>(turn.crossing - (time().time() - start)));
    if (proxy != nullptr) TurnOver(*proxy);
    co_await engine::WaitForSeconds(static_cast<float>(end - (time().time() - start)));
    EndTurn(proxy, turn);
  } else {
    co_await engine::WaitForSeconds(static_cast<float>(end));
  }
  motion.Kill();
  // The tween may have stopped just short of its end. Applying progress 1 puts the proxy exactly
  // where the curve ends.
  if (place) place(1.0f);
  // The proxy is emptied and hidden before the callback, so a travel started from the callback can
  // use it at once.
  if (proxy != nullptr) {
    if (layer->topField != nullptr) proxy->gameObject().transform().SetParent(&layer->topField->transform());
    proxy->RemoveCardData();
    proxy->gameObject().SetActive(false);
  }
  if (animationFinished) animationFinished();
}

// ---- hand layout ----

void CardAnimator::CompleteLayoutsOf(const std::vector<VestrelCard*>& cards) {
  // Collected first and finished in a second pass: a callback may start a new layout and so change
  // _handLayouts, which would break a loop still walking it.
  std::vector<std::shared_ptr<HandLayout>> overtaken;
  for (const auto& layout : _handLayouts) {
    if (layout->done) continue;
    const bool sameHand = std::any_of(layout->cards.begin(), layout->cards.end(), [&cards](VestrelCard* running) {
      return std::any_of(cards.begin(), cards.end(), [running](VestrelCard* card) {
        // Cards match if they are the same or share a hand. The null check keeps two cards that
        // lie in no hand from counting as neighbours.
        return card == running || (HandOf(card) != nullptr && HandOf(card) == HandOf(running));
      });
    });
    if (sameHand) overtaken.push_back(layout);
  }
  for (const auto& layout : overtaken) {
    // Killed without completing, so the cards stay where they are and the new layout carries on
    // from there instead of jumping.
    for (engine::Tween& tween : layout->tweens) tween.Kill();
    layout->Finish();
  }
  std::erase_if(_handLayouts, [](const auto& layout) { return layout->done; });
}

void CardAnimator::AnimateHandMovement(std::vector<VestrelCard*> sourceCards,
                                       std::vector<engine::Vector3> destinationPositions,
                                       std::vector<engine::Vector3> destinationRotations,
                                       AnimationFinished animationsFinished) {
  // The shortest list decides: 5 cards with 4 places and 5 tilts move the first 4 cards. The fifth
  // keeps its pose, and the mismatch is logged.
  const std::size_t count = std::min({sourceCards.size(), destinationPositions.size(), destinationRotations.size()});
  if (count != sourceCards.size() || count != destinationPositions.size()) {
    spdlog::error("CardAnimator: a hand layout of {} cards got {} places and {} tilts; the first {} move",
                  sourceCards.size(), destinationPositions.size(), destinationRotations.size(), count);
  }
  sourceCards.resize(count);
  CompleteLayoutsOf(sourceCards);
  auto layout = std::make_shared<HandLayout>();
  layout->cards = std::move(sourceCards);
  const std::vector<VestrelCard*>& cards = layout->cards;
  layout->finished = std::move(animationsFinished);
  if (count == 0) {
    // An empty layout calls back at once, inside this call, and not after the usual duration.
    layout->Finish();
    return;
  }
  _handLayouts.push_back(layout);
  if (_snapHandLayouts) {
    // Nothing shows the way: the cards stand on their places at once, the layout keeps its time.
    for (std::size_t i = 0; i < count; ++i) {
      engine::Transform& transform = cards[i]->gameObject().transform();
      transform.SetLocalPosition(destinationPositions[i]);
      transform.SetLocalEulerAngles(destinationRotations[i]);
    }
    StartRoutine(IE_HandLayout(layout));
    return;
  }
  engine::Tweens& tweens = engine::Tweens::For(*this);
  layout->tweens.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    engine::Transform& transform = cards[i]->gameObject().transform();
    // Position and tilt are separate tweens, two for each card, and both are kept so that a newer
    // layout can stop them.
    layout->tweens.push_back(tweens.Move(transform, destinationPositions[i], _movementAnimationDuration));
    layout->tweens.push_back(tweens.Rotate(transform, destinationRotations[i], _movementAnimationDuration));
  }
  StartRoutine(IE_HandLayout(layout));
}

// ---- lunge, scale ----

float CardAnimator::AttackDuration(engine::Vector3 source, engine::Vector3 target) const {
  // Far targets take longer. With a multiplier of 0.1, a distance of 5 gives 5 * 0.1 + 1 = 1.5
  // times the base duration, and a distance of 0 gives the base itself.
  return _attackAnimationDuration * (engine::Vector3::Distance(source, target) * _distanceMultiplier + 1.0f);
}

engine::Routine CardAnimator::IE_Attack(Layer* layer, VestrelCard* sourceCard, engine::Vector3 source,
                                        engine::Vector3 target, float duration, AnimationFinished targetReached,
                                        AnimationFinished animationFinished) {
  engine::Transform* moving = &sourceCard->gameObject().transform();
  engine::Transform* parent = moving->parent();
  // The parent and the place among its siblings are remembered because the card moves under the
  // top field for the lunge and has to return to the same spot.
  const int siblingIndex = sourceCard->gameObject().siblingIndex();
  engine::GameObject* topField = layer->topField;
  if (topField != nullptr) moving->SetParent(&topField->transform());
  const engine::AnimationCurve curve = _attackPositionCurve;
  engine::Tween lunge = Progress(engine::Tweens::For(*this), sourceCard->gameObject(), duration,
                                 [moving, curve, source, target](float x) {
                                   moving->SetPosition(engine::Vector3::Lerp(source, target, Sample(curve, x)));
                                 });
  // The hit lands at half time, whatever the curve.
  co_await engine::WaitForSeconds(duration * 0.5f);
  if (targetReached) targetReached();
  co_await engine::WaitForSeconds(duration * 0.5f);
  lunge.Kill();
  // The pose at progress 1 is set by hand after the tween is killed. With the default curve, which
  // is back at 0 there, this is the starting point.
  moving->SetPosition(engine::Vector3::Lerp(source, target, Sample(curve, 1.0f)));
  // The callback runs while the card is still under the top field and still marked as animating;
  // both are undone only afterwards.
  if (animationFinished) animationFinished();
  if (topField != nullptr && parent != nullptr) {
    moving->SetParent(parent);
    sourceCard->gameObject().SetSiblingIndex(siblingIndex);
  }
  sourceCard->SetIsAnimating(false);
}

void CardAnimator::PlayAttackAnimation(VestrelCard& sourceCard, std::vector<IDamageable*> targets,
                                       AnimationFinished targetReached, AnimationFinished animationFinished) {
  std::vector<engine::Vector3> positions;
  for (IDamageable* target : targets) {
    // Targets without a view object have no position and are left out of the centre the card aims
    // at.
    if (target != nullptr && target->viewObject() != nullptr) positions.push_back(target->viewObject()->transform().position());
  }
  const engine::Vector3 source = sourceCard.gameObject().transform().position();
  const engine::Vector3 target = Utilities::GetCenterPosition(positions);
  const float duration = AttackDuration(source, target);
  if (_motionObserver != nullptr) {
    // The drawn lunge goes to its own target for the battle's length: it hits and ends alike.
    DrawnMotion drawn = _motionObserver->OnAttackStarted(sourceCard, targets, duration);
    // The hit callback is empty here, so targetReached comes once, from the battle's own lunge.
    if (drawn.card != nullptr) StartAttack(_drawn, *drawn.card, drawn.target, duration, [] {}, std::move(drawn.finished));
  }
  StartAttack(_battle, sourceCard, target, duration, std::move(targetReached), std::move(animationFinished));
}

// The variant for a known point and duration. The observer gets an empty target list, and the
// duration is used as given, not derived from the distance.
void CardAnimator::PlayAttackAnimation(VestrelCard& sourceCard, engine::Vector3 target, float duration,
                                       AnimationFinished targetReached, AnimationFinished animationFinished) {
  if (_motionObserver != nullptr) {
    DrawnMotion drawn = _motionObserver->OnAttackStarted(sourceCard, {}, duration);
    if (drawn.card != nullptr) StartAttack(_drawn, *drawn.card, drawn.target, duration, [] {}, std::move(drawn.finished));
  }
  StartAttack(_battle, sourceCard, target, duration, std::move(targetReached), std::move(animationFinished));
}

void CardAnimator::StartAttack(Layer& layer, VestrelCard& sourceCard, engine::Vector3 target, float duration,
                               AnimationFinished targetReached, AnimationFinished animationFinished) {
  const engine::Vector3 source = sourceCard.gameObject().transform().position();
  // Set before the routine starts, and cleared by IE_Attack as its last step.
  sourceCard.SetIsAnimating(true);
  // A negative duration is raised to zero, so the waits in the routine are not given negative
  // times.
  StartOn(layer, IE_Attack(&layer, &sourceCard, source, target, std::max(duration, 0.0f), std::move(targetReached),
                         std::move(animationFinished)));
}

void CardAnimator::PlayScaleUpAnimation(VestrelCard& sourceCard, AnimationFinished animationFinished) {
  if (_motionObserver != nullptr) _motionObserver->OnScaleUpStarted(sourceCard);
  engine::Tweens::For(*this).Scale(sourceCard.gameObject().transform(), _scaleUpAmount, _scaleUpDuration);
  StartRoutine(IE_After(_scaleUpDuration, std::move(animationFinished)));
}

void CardAnimator::PlayScaleDownAnimation(VestrelCard& sourceCard, AnimationFinished animationFinished) {
  if (_motionObserver != nullptr) _motionObserver->OnScaleDownStarted(sourceCard);
  engine::Tweens::For(*this)
      .Scale(sourceCard.gameObject().transform(), 1.0f, _scaleDownDuration)
      .SetDelay(_scaleDownDelay);
  // The wait covers the delay as well as the shrinking, since the tween only begins to move after
  // its delay.
  StartRoutine(IE_After(_scaleDownDelay + _scaleDownDuration, std::move(animationFinished)));
}

// ---- turn-over ----

float CardAnimator::FlipCrossing(float fromY, float toY, float threshold) {
  // Without a turn there is no crossing, so the side changes at the end. This also keeps the next
  // line from dividing by zero.
  if (toY == fromY) return 1.0f;
  const float wanted = (threshold - fromY) / (toY - fromY);
  // The angle has already passed the threshold, or starts on it, so the side changes at once.
  if (wanted <= 0.0f) return 0.0f;
  if (wanted >= 1.0f) return 1.0f;
  // The ease only rises, so halving finds where it reaches the wanted share.
  float low = 0.0f;
  float high = 1.0f;
  // Each round halves the interval, and forty rounds take it down to about a millionth of a
  // millionth, finer than the timing needs.
  for (int i = 0; i < 40; ++i) {
    const float mid = 0.5f * (low + high);
    if (engine::EaseValue(engine::DEFAULT_EASE, mid) < wanted) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return high;
}

CardAnimator::Turn CardAnimator::StartTurn(VestrelCard* card) {
  Turn turn;
  turn.startedFaceDown = card != nullptr && ShowsBack(*card);
  const engine::Vector3 to = turn.startedFaceDown ? FACE_UP_ROTATION : FACE_DOWN_ROTATION;
  const float threshold = turn.startedFaceDown ? FACE_UP_THRESHOLD : FACE_DOWN_THRESHOLD;
  turn.part = card != nullptr ? RotationPart(*card) : nullptr;
  // Without a part to rotate, the crossing is worked out from the resting angles, so the timing
  // still has a defined answer. With a part, its actual angles replace them.
  engine::Vector3 from = turn.startedFaceDown ? FACE_DOWN_ROTATION : engine::Vector3::Zero();
  if (turn.part != nullptr) {
    from = turn.part->transform().localEulerAngles();
    // No ease is set here, while the crossing below is worked out with DEFAULT_EASE. Giving this
    // tween another ease would make the side change at the wrong angle.
    turn.tween = engine::Tweens::For(*this).Rotate(turn.part->transform(), to, _flipAnimationDuration,
                                                   engine::RotateMode::Literal);
  }
  turn.to = to;
  // The side changes where the turning angle passes the threshold.
  turn.crossing = _flipAnimationDuration * KnownCrossing(from.y, to.y, threshold);
  return turn;
}

float CardAnimator::KnownCrossing(float fromY, float toY, float threshold) {
  // Compared bit for bit, so that only the very same question gets the remembered answer.
  const auto same = [](float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); };
  // A few answers are kept because the search is long and turns mostly repeat the same angles.
  // When the table is full, the slot written longest ago is replaced: the index moves on by one
  // and wraps to 0 after the last.
  for (const Crossing& crossing : _crossings) {
    if (crossing.known && same(crossing.fromY, fromY) && same(crossing.toY, toY) && same(crossing.threshold, threshold)) {
      return crossing.share;
    }
  }
  const float share = FlipCrossing(fromY, toY, threshold);
  _crossings[_nextCrossing] = Crossing{fromY, toY, threshold, share, true};
  _nextCrossing = (_nextCrossing + 1) % _crossings.size();
  return share;
}

void CardAnimator::EndTurn(VestrelCard* card, Turn& turn) {
  turn.tween.Kill();
  // The part may have been destroyed during the turn, so it is checked again before its angles are
  // set.
  if (turn.part == nullptr || card == nullptr || !turn.part.get()) return;
  // A face-up card always rests at 0.
  turn.part->transform().SetLocalEulerAngles(turn.startedFaceDown ? engine::Vector3::Zero() : turn.to);
}

engine::Routine CardAnimator::IE_Flip(VestrelCard* sourceCard, AnimationFinished animationFinished) {
  const double start = time().time();
  Turn turn = StartTurn(sourceCard);
  co_await engine::WaitForSeconds(static_cast<float>(turn.crossing));
  TurnOver(*sourceCard);
  // Waits for what is left of the full duration since the start, so a late wake-up at the crossing
  // does not lengthen the flip.
  co_await engine::WaitForSeconds(static_cast<float>(_flipAnimationDuration - (time().time() - start)));
  EndTurn(sourceCard, turn);
  if (animationFinished) animationFinished();
}

void CardAnimator::PlayFlipAnimation(VestrelCard& sourceCard, AnimationFinished animationFinished) {
  if (_motionObserver != nullptr) {
    DrawnMotion drawn = _motionObserver->OnFlipStarted(sourceCard);
    // The drawn card flips by its own routine, with its own starting side and angle, so its
    // crossing may differ from the battle card's.
    if (drawn.card != nullptr) StartDrawn(IE_Flip(drawn.card, std::move(drawn.finished)));
  }
  StartRoutine(IE_Flip(&sourceCard, std::move(animationFinished)));
}

// ---- graveyard to deck ----

engine::Routine CardAnimator::IE_StackMovement(engine::Transform* stackParent, std::vector<VestrelCard*> views,
                                               std::vector<VestrelCard*> destinations, int cardCount,
                                               AnimationFinished animationFinished) {
  engine::Transform& parent = *stackParent;
  const engine::Vector3 remembered = parent.localEulerAngles();
  // Only the y angle changes; x and z keep the values the pile had.
  const engine::Vector3 turned{remembered.x, FACE_DOWN_ROTATION.y, remembered.z};
  // A count above the number of views is cut and a negative one becomes 0: asking for 5 with 3
  // views moves 3. With no views both loops are skipped and just the turn, the sound and the waits
  // remain.
  const int moving = std::clamp(cardCount, 0, static_cast<int>(views.size()));
  const double start = time().time();
  engine::Tweens& tweens = engine::Tweens::For(*this);
  tweens.Rotate(parent, turned, _stackFlipDuration, engine::RotateMode::Literal);
  const float crossing = _stackFlipDuration * FlipCrossing(remembered.y, turned.y, FACE_DOWN_THRESHOLD);
  co_await engine::WaitForSeconds(crossing);
  for (int i = 0; i < moving; ++i) {
    VestrelCard* view = views[static_cast<std::size_t>(i)];
    // Hidden views are passed over, so they keep the side they had.
    if (view != nullptr && view->gameObject().activeSelf()) TurnOver(*view);
  }
  co_await engine::WaitForSeconds(static_cast<float>(_stackFlipDuration - (time().time() - start)));
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::PlayCard);
  for (int i = 0; i < moving && i < static_cast<int>(destinations.size()); ++i) {
    VestrelCard* view = views[static_cast<std::size_t>(i)];
    VestrelCard* destination = destinations[static_cast<std::size_t>(i)];
    if (view == nullptr || destination == nullptr) continue;
    engine::Transform& card = view->gameObject().transform();
    const engine::Vector3 world = destination->gameObject().transform().position();
    // The destination's world position is converted into the space of the card's parent, which has
    // just been turned. Doing this before the turn had ended would send the card to a different
    // point.
    tweens.Move(card, card.parent() != nullptr ? card.parent()->InverseTransformPoint(world) : world, _stackMoveDuration);
  }
  co_await engine::WaitForSeconds(_stackMoveDuration);
  // The pile goes back to its old angle in one step, before the callback, so whoever continues
  // from there finds it as it was.
  parent.SetLocalEulerAngles(remembered);
  if (animationFinished) animationFinished();
}

void CardAnimator::PlayStackMovementAnimation(CardStack& from, CardStack& to, int cardCount,
                                              AnimationFinished animationFinished) {
  if (_motionObserver != nullptr) {
    // The drawn pile turns and its faces fly to the drawn deck.
    DrawnMotion drawn = _motionObserver->OnStackMovementStarted(from, to, cardCount);
    if (drawn.pile != nullptr) {
      StartDrawn(IE_StackMovement(drawn.pile, std::move(drawn.cards), std::move(drawn.destinations), cardCount,
                                  std::move(drawn.finished)));
    }
  }
  // The piles have no views: the pile's place turns and the flight is timed; the observer draws it.
  PlayStackMovementAnimation(from.gameObject().transform(), {}, {}, cardCount, std::move(animationFinished));
}

// This variant does not tell the observer. The call above does so before it comes here, which
// keeps one pile movement from being announced twice.
void CardAnimator::PlayStackMovementAnimation(engine::Transform& stackParent, std::vector<VestrelCard*> sourceCards,
                                              std::vector<VestrelCard*> destinationCards, int cardCount,
                                              AnimationFinished animationFinished) {
  StartRoutine(IE_StackMovement(&stackParent, std::move(sourceCards), std::move(destinationCards), cardCount,
                                std::move(animationFinished)));
}

// ---- lift onto the pile ----

engine::Routine CardAnimator::IE_Lift(Layer* layer, VestrelCard* sourceCard, engine::Vector3 endPosition,
                                      bool isPlayer, AnimationFinished animationFinished) {
  engine::Transform* moving = &sourceCard->gameObject().transform();
  engine::Transform* parent = moving->parent();
  const int siblingIndex = sourceCard->gameObject().siblingIndex();
  const double start = time().time();
  const engine::Vector3 from = moving->position();
  const engine::Vector3 distance = layer->liftDistance;
  engine::GameObject* topField = layer->topField;
  // The two sides lift in opposite directions. From y = 100 with a lift of 50, the player's card
  // rises to 150 and the other side's goes to 50.
  const engine::Vector3 lifted = isPlayer ? from + distance : from - distance;
  const float half = _moveToTopDuration * 0.5f;
  engine::Tween up = Progress(engine::Tweens::For(*this), sourceCard->gameObject(), half, [moving, from, lifted](float x) {
    moving->SetPosition(engine::Vector3::Lerp(from, lifted, engine::EaseValue(engine::DEFAULT_EASE, x)));
  });
  co_await engine::WaitForSeconds(half);
  up.Kill();
  moving->SetPosition(lifted);
  // Over the rest of the pile on the way down.
  if (topField != nullptr) moving->SetParent(&topField->transform());
  engine::Tween down = Progress(engine::Tweens::For(*this), sourceCard->gameObject(), half, [moving, lifted, endPosition](float x) {
    moving->SetPosition(engine::Vector3::Lerp(lifted, endPosition, engine::EaseValue(engine::DEFAULT_EASE, x)));
  });
  // The second half takes what remains of the whole duration since the start, so the lift does not
  // outlast IE_MoveToTop, which counts the same way.
  co_await engine::WaitForSeconds(static_cast<float>(_moveToTopDuration - (time().time() - start)));
  down.Kill();
  moving->SetPosition(endPosition);
  // The card was moved to the top field only if there is one, so only then is there a parent and a
  // place to restore.
  if (topField != nullptr && parent != nullptr) {
    moving->SetParent(parent);
    sourceCard->gameObject().SetSiblingIndex(siblingIndex);
  }
  if (animationFinished) animationFinished();
}

void CardAnimator::PlayLiftAnimation(VestrelCard& sourceCard, engine::Vector3 endPosition, bool isPlayer,
                                     AnimationFinished animationFinished) {
  // Runs on the battle layer and without telling the observer, so it uses that layer's lift
  // distance and top field.
  StartRoutine(IE_Lift(&_battle, &sourceCard, endPosition, isPlayer, std::move(animationFinished)));
}

engine::Routine CardAnimator::IE_MoveToTop(engine::Ref<CardStack> cardStack, std::shared_ptr<CardBattleData> record,
                                           AnimationFinished animationFinished) {
  // The same two halves as the drawn lift (up, then onto the top), so the battle waits alike.
  const double start = time().time();
  co_await engine::WaitForSeconds(_moveToTopDuration * 0.5f);
  co_await engine::WaitForSeconds(static_cast<float>(_moveToTopDuration - (time().time() - start)));
  // The pile's order changes only now, when the time is up, and before the callback, which
  // therefore sees the new top. If the pile is gone or there is no record, the order is left alone
  // but the callback still comes.
  if (CardStack* pile = cardStack.get(); pile != nullptr && record) pile->MoveToTop(record);
  if (animationFinished) animationFinished();
}

void CardAnimator::PlayMoveToTopAnimation(CardStack& cardStack, std::shared_ptr<CardBattleData> record, bool isPlayer,
                                          AnimationFinished animationFinished) {
  if (_motionObserver != nullptr) {
    // The drawn lift of the face that shows the record, onto the drawn top.
    DrawnMotion drawn = _motionObserver->OnMoveToTopStarted(cardStack, record, isPlayer);
    if (drawn.card != nullptr) {
      StartDrawn(IE_Lift(&_drawn, drawn.card, drawn.target, isPlayer, std::move(drawn.finished)));
    }
  }
  // The record is moved away here, so the observer has to be asked before this line. The pile is
  // passed as a reference that can be checked, because it may not outlive the wait.
  StartRoutine(IE_MoveToTop(engine::Ref<CardStack>(&cardStack), std::move(record), std::move(animationFinished)));
}

}  // namespace vestrel

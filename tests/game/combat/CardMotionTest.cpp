#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/battle/rules/BattleState.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/tween/AnimationCurve.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/combat/BattleHarness.h"
#include "game/battle/view/BattleSceneBuilder.h"
#include "game/combat/BattleTestBase.h"
#include "game/battle/view/CardAnimator.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/view/CardViewBuilder.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/ICardMotionObserver.h"
#include "game/battle/view/VFXAnimator.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/general/SOLibrary.h"
#include "game/scenes/BattleBoardView.h"
#include "game/support/LibraryFixture.h"
#include "game/utilities/RandomSource.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

// Frames exact in binary, so frame counts meet durations exactly.
constexpr double FRAME = 1.0 / 128.0;

class CardMotionTest : public ::testing::Test {
protected:
  VestrelCard* MakeCard(const std::string& name, engine::GameObject* parent = nullptr, engine::Vector3 at = {}) {
    engine::GameObject* object = h.scene().CreateGameObject(name, parent);
    object->transform().SetPosition(at);
    return object->AddComponent<VestrelCard>();
  }
  // Steps until the flag is set; the clock time it took, none if it never came within the limit.
  std::optional<double> TimeUntil(const bool& flag, double limit = 5.0) {
    const double start = h.time().time();
    while (!flag && h.time().time() - start < limit) h.Frame(FRAME);
    if (!flag) return std::nullopt;
    return h.time().time() - start;
  }

  EngineHarness h;
  CardAnimator* animator = h.scene().CreateGameObject("Animator")->AddComponent<CardAnimator>();
};

// A half turn has no shortest way: the angles move literally, so the side changes where the angle
// passes the threshold (a little before a third of the turn on the default ease), not at the end,
// and a card turned face up rests at 0.
TEST_F(CardMotionTest, AHalfTurnChangesSidesAtItsThresholdAndAFaceUpCardRestsAtZero) {
  const struct {
    bool startsFaceDown;
    float fromY, toY, threshold;
  } cases[] = {
      {false, 0.0f, 180.0f, CardAnimator::FACE_DOWN_THRESHOLD},
      {true, 180.0f, 360.0f, CardAnimator::FACE_UP_THRESHOLD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startsFaceDown ? "face down to face up" : "face up to face down");
    VestrelCardFace* face = CardViewBuilder::Build(h.scene(), nullptr, "Flipped");
    VestrelCard* card = face->card();
    card->SetFaceDown(c.startsFaceDown);
    face->rotationParent()->transform().SetLocalEulerAngles({0.0f, c.fromY, 0.0f});
    h.Frame(FRAME);

    const float crossing = CardAnimator::FlipCrossing(c.fromY, c.toY, c.threshold);
    EXPECT_NEAR(CardAnimator::FlipAngle(c.fromY, c.toY, crossing), c.threshold, 0.01f);
    EXPECT_NEAR(crossing, 1.0f - std::sqrt(0.5f), 1e-4f) << "half the angle at OutQuad's half value";

    bool ended = false;
    animator->PlayFlipAnimation(*card, [&ended] { ended = true; });
    const double start = h.time().time();
    std::optional<double> changedAt;
    float angleAtChange = 0.0f;
    while (!ended && h.time().time() - start < 2.0) {
      h.Frame(FRAME);
      if (!changedAt && card->isFaceDown() != c.startsFaceDown) {
        changedAt = h.time().time() - start;
        angleAtChange = face->rotationParent()->transform().localEulerAngles().y;
      }
    }
    ASSERT_TRUE(ended);
    ASSERT_TRUE(changedAt.has_value());
    const double duration = animator->flipAnimationDuration();
    EXPECT_NEAR(*changedAt, crossing * duration, 1.5 * FRAME);
    EXPECT_LT(*changedAt, 0.5 * duration) << "the side changes partway, not at the end";
    EXPECT_GT(angleAtChange, c.threshold - 2.0f) << "the angle moved literally towards the target";
    EXPECT_LT(angleAtChange, c.toY);
    EXPECT_EQ(face->isFaceDown(), !c.startsFaceDown) << "the drawn side follows";
    EXPECT_NEAR(h.time().time() - start, duration, 1.5 * FRAME);
    const engine::Vector3 rest = face->rotationParent()->transform().localEulerAngles();
    EXPECT_FLOAT_EQ(rest.y, c.startsFaceDown ? 0.0f : 180.0f);
  }
}

// One animator turns card after card, some from partway: each turn changes sides where its own
// angles cross the threshold, whatever the turns before it asked.
TEST_F(CardMotionTest, EachTurnOverChangesSidesAtItsOwnCrossing) {
  const struct {
    bool startsFaceDown;
    float fromY, toY, threshold;
  } turns[] = {
      {false, 0.0f, 180.0f, CardAnimator::FACE_DOWN_THRESHOLD},
      {false, 45.0f, 180.0f, CardAnimator::FACE_DOWN_THRESHOLD},
      {true, 180.0f, 360.0f, CardAnimator::FACE_UP_THRESHOLD},
      {true, 200.0f, 360.0f, CardAnimator::FACE_UP_THRESHOLD},
      {false, 0.0f, 180.0f, CardAnimator::FACE_DOWN_THRESHOLD},
      {false, 45.0f, 180.0f, CardAnimator::FACE_DOWN_THRESHOLD},
  };
  const double duration = animator->flipAnimationDuration();
  for (const auto& turn : turns) {
    SCOPED_TRACE(testing::Message() << "from " << turn.fromY << " to " << turn.toY);
    VestrelCardFace* face = CardViewBuilder::Build(h.scene(), nullptr, "Turned");
    VestrelCard* card = face->card();
    card->SetFaceDown(turn.startsFaceDown);
    face->rotationParent()->transform().SetLocalEulerAngles({0.0f, turn.fromY, 0.0f});
    h.Frame(FRAME);
    bool ended = false;
    animator->PlayFlipAnimation(*card, [&ended] { ended = true; });
    const double start = h.time().time();
    std::optional<double> changedAt;
    while (!ended && h.time().time() - start < 2.0) {
      h.Frame(FRAME);
      if (!changedAt && card->isFaceDown() != turn.startsFaceDown) changedAt = h.time().time() - start;
    }
    ASSERT_TRUE(changedAt.has_value());
    EXPECT_NEAR(*changedAt, CardAnimator::FlipCrossing(turn.fromY, turn.toY, turn.threshold) * duration, 1.5 * FRAME);
  }
  // The turns from partway are told apart: their crossings lie more than the tolerance apart.
  EXPECT_GT(CardAnimator::FlipCrossing(0.0f, 180.0f, 90.0f) - CardAnimator::FlipCrossing(45.0f, 180.0f, 90.0f),
            3.0 * FRAME / duration);
}

// A quick second draw lays the hand out again while the first layout still runs: the first one
// completes at once (its callback comes, so the hand records rest places), the second one ends on
// its own places. Another hand's layout is left alone; an empty layout is done at once. A battle
// that nothing draws lays the cards out at once, and every layout still calls back at its time.
TEST_F(CardMotionTest, ANewHandLayoutCompletesTheRunningOneOfTheSameHand) {
  for (const bool snap : {false, true}) {
    SCOPED_TRACE(snap ? "laid out at once" : "tweened");
    animator->SetSnapHandLayouts(snap);
    engine::GameObject* hand = h.scene().CreateGameObject("Hand");
    engine::GameObject* otherHand = h.scene().CreateGameObject("Other Hand");
    const auto slotCard = [this](engine::GameObject* owner, int i) {
      return MakeCard("Card", h.scene().CreateGameObject("Slot " + std::to_string(i), owner));
    };
    VestrelCard* a = slotCard(hand, 0);
    VestrelCard* b = slotCard(hand, 1);
    VestrelCard* other = slotCard(otherHand, 0);
    int firstDone = 0, secondDone = 0, otherDone = 0, emptyDone = 0;
    animator->AnimateHandMovement({other}, {{50, 0, 0}}, {{0, 0, 180}}, [&] { ++otherDone; });
    animator->AnimateHandMovement({a}, {{100, 0, 0}}, {{0, 0, 10}}, [&] { ++firstDone; });
    h.Frames(16, FRAME);
    EXPECT_EQ(firstDone, 0);
    if (snap) {
      EXPECT_FLOAT_EQ(a->gameObject().transform().localPosition().x, 100.0f) << "on its place at once";
    } else {
      EXPECT_LT(a->gameObject().transform().localPosition().x, 100.0f) << "on its way";
    }
    animator->AnimateHandMovement({a, b}, {{-60, -5, 0}, {60, -5, 0}}, {{0, 0, 3}, {0, 0, -3}}, [&] { ++secondDone; });
    EXPECT_EQ(firstDone, 1) << "the overtaken layout completes when the new one starts";
    EXPECT_EQ(otherDone, 0) << "another hand's layout runs on";
    animator->AnimateHandMovement({}, {}, {}, [&] { ++emptyDone; });
    EXPECT_EQ(emptyDone, 1);

    h.Frames(static_cast<int>(animator->movementAnimationDuration() / FRAME) - 2, FRAME);
    EXPECT_EQ(secondDone, 0) << "a layout lasts its time either way";
    h.Frames(4, FRAME);
    EXPECT_EQ(firstDone, 1) << "never a second time";
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(otherDone, 1);
    EXPECT_FLOAT_EQ(a->gameObject().transform().localPosition().x, -60.0f) << "no stale place wins";
    EXPECT_FLOAT_EQ(a->gameObject().transform().localEulerAngles().z, 3.0f);
    EXPECT_FLOAT_EQ(b->gameObject().transform().localPosition().x, 60.0f);
  }
}

// The lunge lasts longer for far targets, lands its hit once in the first frame at or past half
// its time, returns to where it started, and goes back under its parent after its end callback.
TEST_F(CardMotionTest, ALungeHitsOnceAtHalfTimeAndReturnsHome) {
  engine::GameObject* top = h.scene().CreateGameObject("Top Field");
  animator->SetTopField(top);
  const struct {
    float distance;
    double duration;
  } cases[] = {{0.0f, 0.5}, {2.0f, 1.0}, {4.0f, 1.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    engine::GameObject* slot = h.scene().CreateGameObject("Slot");
    VestrelCard* attacker = MakeCard("Attacker", slot, {1.0f, -1.0f, 0.0f});
    VestrelCard* target = MakeCard("Target", nullptr, {1.0f, -1.0f + c.distance, 0.0f});
    EXPECT_FLOAT_EQ(animator->AttackDuration(attacker->gameObject().transform().position(),
                                             target->gameObject().transform().position()),
                    static_cast<float>(c.duration));
    int hits = 0;
    bool ended = false;
    bool parentAtEnd = false;
    std::optional<double> hitAt;
    const double start = h.time().time();
    animator->PlayAttackAnimation(
        *attacker, {target}, [&] { ++hits; hitAt = h.time().time() - start; },
        [&] {
          ended = true;
          parentAtEnd = attacker->gameObject().transform().parent() == &top->transform();
        });
    EXPECT_TRUE(attacker->isAnimating());
    float farthest = 0.0f;
    while (!ended && h.time().time() - start < 3.0) {
      h.Frame(FRAME);
      farthest = std::max(farthest, attacker->gameObject().transform().position().y + 1.0f);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(hits, 1);
    ASSERT_TRUE(hitAt.has_value());
    EXPECT_GE(*hitAt, c.duration * 0.5 - 1e-9);
    EXPECT_LT(*hitAt, c.duration * 0.5 + FRAME + 1e-9);
    EXPECT_NEAR(h.time().time() - start, c.duration, FRAME + 1e-9);
    EXPECT_NEAR(farthest, c.distance, 0.05f * c.distance + 1e-4f) << "it reaches its target at half time";
    EXPECT_TRUE(parentAtEnd) << "the end callback comes before the card goes back";
    EXPECT_EQ(attacker->gameObject().transform().parent(), &slot->transform());
    EXPECT_FLOAT_EQ(attacker->gameObject().transform().position().y, -1.0f);
    EXPECT_FALSE(attacker->isAnimating());
  }
}

// Curves that were never authored must still move a card: an empty curve is a straight line. The
// animator itself never starts with an empty curve.
TEST_F(CardMotionTest, EmptyCurvesMoveInAStraightLineAndNoneShipEmpty) {
  EXPECT_FALSE(CardAnimator().movementCurve().empty());
  EXPECT_FALSE(CardAnimator().attackPositionCurve().empty());
  EXPECT_FLOAT_EQ(CardAnimator::Sample(CardAnimator().attackPositionCurve(), 0.5f), 1.0f);
  EXPECT_FLOAT_EQ(CardAnimator::Sample(CardAnimator().attackPositionCurve(), 1.0f), 0.0f);

  animator->SetMovementCurve(engine::AnimationCurve());
  VestrelCard* proxy = MakeCard("Proxy");
  animator->SetAnimationVestrelCards({proxy});
  VestrelCard* source = MakeCard("Source", nullptr, {0.0f, 0.0f, 0.0f});
  VestrelCard* destination = MakeCard("Destination", nullptr, {8.0f, 4.0f, 0.0f});
  h.Frame(FRAME);
  bool arrived = false;
  animator->AnimateMovement(*source, destination, false, [&arrived] { arrived = true; });
  h.Frames(static_cast<int>(animator->movementAnimationDuration() / FRAME / 4), FRAME);
  EXPECT_NEAR(proxy->gameObject().transform().position().x, 2.0f, 0.1f);
  EXPECT_NEAR(proxy->gameObject().transform().position().y, 1.0f, 0.05f);

  animator->SetAttackPositionCurve(engine::AnimationCurve());
  VestrelCard* attacker = MakeCard("Attacker");
  VestrelCard* target = MakeCard("Target", nullptr, {0.0f, 2.0f, 0.0f});
  animator->PlayAttackAnimation(*attacker, {target}, [] {}, nullptr);
  h.Frames(static_cast<int>(animator->AttackDuration({}, {0.0f, 2.0f, 0.0f}) / FRAME / 4), FRAME);
  EXPECT_NEAR(attacker->gameObject().transform().position().y, 0.5f, 0.05f) << "the lunge moves, not pinned at 0";
  ASSERT_TRUE(TimeUntil(arrived).has_value());
}

// A proxy travels with the source's record and arrives with the destination's world size; a travel
// that must turn the card over ends only after both; with every proxy busy a travel is still timed.
TEST_F(CardMotionTest, TravelsUseAFreeProxyAndWaitForTheirTurnOver) {
  ASSERT_TRUE(LoadFixtureLibrary(MinimalContentRoot()));
  engine::GameObject* top = h.scene().CreateGameObject("Top Field");
  animator->SetTopField(top);
  animator->SetDurations(0.5f, 0.75f, 0.5f);
  VestrelCard* proxy = MakeCard("Proxy", top);
  animator->SetAnimationVestrelCards({proxy});
  VestrelCard* source = MakeCard("Source", nullptr, {-2.0f, -3.0f, 0.0f});
  source->SetCardBattleData(std::make_shared<CardBattleData>(CardData("JaguarWarrior", 1, -1)), true, nullptr);
  VestrelCard* destination = MakeCard("Destination", nullptr, {2.0f, 1.0f, 0.0f});
  destination->gameObject().transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  h.Frame(FRAME);

  bool arrived = false;
  animator->AnimateMovement(*source, destination, false, [&arrived] { arrived = true; });
  EXPECT_EQ(animator->busyProxies(), 1);
  ASSERT_NE(proxy->cardBattleData(), nullptr);
  EXPECT_NE(proxy->cardBattleData(), source->cardBattleData()) << "a travel draws a copy, never the record";
  EXPECT_TRUE(*proxy->cardBattleData() == *source->cardBattleData());
  engine::LogCapture log;
  bool untracked = false;
  animator->AnimateMovement(*source, destination, true, [&untracked] { untracked = true; });
  EXPECT_TRUE(log.Contains("busy", spdlog::level::warn));
  const auto untrackedTook = TimeUntil(untracked);
  ASSERT_TRUE(untrackedTook.has_value());
  EXPECT_NEAR(*untrackedTook, 0.5, 1.5 * FRAME) << "same face: the travel's own time";
  EXPECT_NEAR(proxy->gameObject().transform().position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(proxy->gameObject().transform().lossyScale().x, 2.0f, 1e-3f);
  EXPECT_FALSE(arrived) << "still turning over";
  const auto rest = TimeUntil(arrived);
  ASSERT_TRUE(rest.has_value());
  EXPECT_NEAR(*untrackedTook + *rest, 0.75, 2.0 * FRAME) << "the turn-over is longer than the travel";
  EXPECT_FALSE(proxy->cardBattleData() != nullptr);
  EXPECT_EQ(animator->busyProxies(), 0);
  SOLibrary::Reset();
}

// What an animator reports, in order.
class MotionLog : public ICardMotionObserver {
public:
  std::vector<std::string> events;
  float attackDuration = -1.0f;

  DrawnMotion OnMovementStarted(const CardPlace& from, const CardPlace& to, const std::shared_ptr<CardBattleData>&,
                                bool faceDown) override {
    std::string travel = faceDown ? "travel face down" : "travel";
    if (from.onPile()) travel += " from pile";
    if (to.onPile()) travel += " to pile";
    events.push_back(travel);
    return {};
  }
  DrawnMotion OnAttackStarted(VestrelCard&, const std::vector<IDamageable*>& targets, float duration) override {
    events.push_back("lunge at " + std::to_string(targets.size()));
    attackDuration = duration;
    return {};
  }
  void OnScaleUpStarted(VestrelCard&) override { events.push_back("scale up"); }
  void OnScaleDownStarted(VestrelCard&) override { events.push_back("scale down"); }
  DrawnMotion OnFlipStarted(VestrelCard&) override {
    events.push_back("flip");
    return {};
  }
  DrawnMotion OnStackMovementStarted(CardStack&, CardStack&, int count) override {
    events.push_back("stack of " + std::to_string(count));
    return {};
  }
  DrawnMotion OnMoveToTopStarted(CardStack&, const std::shared_ptr<CardBattleData>&, bool isPlayer) override {
    events.push_back(isPlayer ? "lift up" : "lift down");
    return {};
  }
};

// A drawn board replays the battle's lunge in its own space, where the distance means something
// else: it is told the battle's length, and a lunge given that length hits and ends in the same
// frames as the battle's, however far its own target lies.
TEST_F(CardMotionTest, AnObserverHearsEveryMotionAndALungeOfAGivenLengthKeepsTheBattlesTimes) {
  MotionLog log;
  animator->SetMotionObserver(&log);
  CardAnimator* drawn = h.scene().CreateGameObject("Drawn")->AddComponent<CardAnimator>();
  VestrelCard* attacker = MakeCard("Attacker", nullptr, {0.0f, -3.0f, 0.0f});
  VestrelCard* target = MakeCard("Target", nullptr, {0.0f, 3.0f, 0.0f});
  VestrelCard* drawnAttacker = MakeCard("Drawn Attacker", nullptr, {0.0f, -270.0f, 0.0f});

  std::optional<double> battleHit, battleEnd, drawnHit, drawnEnd;
  const double start = h.time().time();
  const auto at = [&](std::optional<double>& when) { return [&when, this, start] { when = h.time().time() - start; }; };
  animator->PlayAttackAnimation(*attacker, {target}, at(battleHit), at(battleEnd));
  ASSERT_EQ(log.events, (std::vector<std::string>{"lunge at 1"}));
  EXPECT_FLOAT_EQ(log.attackDuration, 2.0f) << "0.5 x (6 x 0.5 + 1)";
  drawn->PlayAttackAnimation(*drawnAttacker, engine::Vector3{0.0f, 250.0f, 0.0f}, log.attackDuration, at(drawnHit),
                             at(drawnEnd));
  float highest = -270.0f;
  while (!(battleEnd && drawnEnd) && h.time().time() - start < 5.0) {
    h.Frame(FRAME);
    highest = std::max(highest, drawnAttacker->gameObject().transform().position().y);
  }
  ASSERT_TRUE(battleHit && battleEnd && drawnHit && drawnEnd);
  EXPECT_DOUBLE_EQ(*drawnHit, *battleHit);
  EXPECT_DOUBLE_EQ(*drawnEnd, *battleEnd);
  EXPECT_NEAR(*battleEnd, 2.0, FRAME + 1e-9);
  EXPECT_NEAR(highest, 250.0f, 1.0f) << "the drawn card reaches its own target";
  EXPECT_FLOAT_EQ(drawnAttacker->gameObject().transform().position().y, -270.0f);

  animator->PlayScaleUpAnimation(*attacker, nullptr);
  animator->PlayScaleDownAnimation(*attacker, nullptr);
  animator->PlayFlipAnimation(*attacker, nullptr);
  animator->AnimateMovement(*attacker, target, true, nullptr);
  EXPECT_EQ(log.events, (std::vector<std::string>{"lunge at 1", "scale up", "scale down", "flip", "travel face down"}));
  drawn->PlayScaleUpAnimation(*drawnAttacker, nullptr);
  EXPECT_EQ(log.events.size(), 5u) << "an animator without an observer tells no one";
  animator->PlayAttackAnimation(*attacker, engine::Vector3{0.0f, 3.0f, 0.0f}, 0.75f, [] {}, nullptr);
  EXPECT_EQ(log.events.back(), "lunge at 0") << "a lunge at a point has no targets";
  EXPECT_FLOAT_EQ(log.attackDuration, 0.75f);
  animator->SetMotionObserver(nullptr);
  animator->PlayFlipAnimation(*attacker, nullptr);
  EXPECT_EQ(log.events.size(), 6u);
  h.Frames(static_cast<int>(1.0 / FRAME), FRAME);
}

// A record from below the top of its pile is lifted onto it: the pile has no view per card, so
// the battle's lift is timed (0.8 s in the two halves the drawn lift takes) and the record becomes
// the top one at its end. The drawn lift of a face rises (up from the player's pile, down from the
// opponent's) over half the time, is laid on the top card's place over the other half above the
// pile, and goes back under its parent.
TEST_F(CardMotionTest, ALiftRaisesTheCardAndLaysItOnThePilesTop) {
  ASSERT_TRUE(LoadFixtureLibrary(MinimalContentRoot()));
  engine::GameObject* top = h.scene().CreateGameObject("Top Field");
  animator->SetTopField(top);
  for (const bool isPlayer : {true, false}) {
    SCOPED_TRACE(isPlayer ? "player" : "opponent");
    CardStack* pile = CardStack::Create(*h.scene().CreateGameObject("Board"), "Graveyard", {7.0f, -3.0f, 0.0f});
    BattleState::Side side;
    pile->Bind(side.graveyard);
    for (const char* name : {"JaguarWarrior", "Firebolt", "EagleScout"}) {
      pile->AddCard(std::make_shared<CardBattleData>(CardData(name, 1, -1)));
    }
    const std::shared_ptr<CardBattleData> record = pile->cards()[0].shared();
    MotionLog log;
    animator->SetMotionObserver(&log);
    bool moved = false;
    const double start = h.time().time();
    animator->PlayMoveToTopAnimation(*pile, record, isPlayer, [&moved] { moved = true; });
    EXPECT_EQ(log.events, (std::vector<std::string>{isPlayer ? "lift up" : "lift down"}));
    animator->SetMotionObserver(nullptr);
    while (h.time().time() - start < animator->moveToTopDuration() - 2.0 * FRAME) h.Frame(FRAME);
    EXPECT_FALSE(pile->IsTop(record.get())) << "the record stays below until the lift ends";
    ASSERT_TRUE(TimeUntil(moved).has_value());
    EXPECT_NEAR(h.time().time() - start, animator->moveToTopDuration(), 1.5 * FRAME);
    EXPECT_EQ(pile->cards().back().get(), record.get()) << "the lifted record is the top one";
    EXPECT_EQ(pile->cardCount(), 3);
    EXPECT_EQ(pile->gameObject().childCount(), 0) << "no view was made for it";

    // The drawn lift, on a face under its pile.
    VestrelCard* lifted = MakeCard("Lifted", &pile->gameObject(), pile->PlacePosition(0));
    const engine::Vector3 from = lifted->gameObject().transform().position();
    const engine::Vector3 end = pile->PlacePosition(2);
    bool done = false;
    const double drawnStart = h.time().time();
    animator->PlayLiftAnimation(*lifted, end, isPlayer, [&done] { done = true; });
    const double half = animator->moveToTopDuration() * 0.5;
    while (h.time().time() - drawnStart < half * 0.5) h.Frame(FRAME);
    EXPECT_EQ(lifted->gameObject().transform().parent(), &pile->gameObject().transform()) << "under its pile on the way up";
    while (h.time().time() - drawnStart < half - 1e-9) h.Frame(FRAME);
    const engine::Vector3 mid = lifted->gameObject().transform().position();
    EXPECT_NEAR(mid.y, from.y + (isPlayer ? 1.0f : -1.0f), 0.02f);
    EXPECT_NEAR(mid.x, from.x + (isPlayer ? 1.0f : -1.0f), 0.02f);
    EXPECT_EQ(lifted->gameObject().transform().parent(), &top->transform()) << "over the pile on the way down";
    ASSERT_TRUE(TimeUntil(done).has_value());
    EXPECT_NEAR(h.time().time() - drawnStart, animator->moveToTopDuration(), 1.5 * FRAME);
    EXPECT_NEAR(engine::Vector3::Distance(lifted->gameObject().transform().position(), end), 0.0f, 1e-3f);
    EXPECT_EQ(lifted->gameObject().transform().parent(), &pile->gameObject().transform());
  }
  SOLibrary::Reset();
}

// The graveyard going back into the deck, given as parts: the parent turns over, the moving views
// change side where the turn passes 90 degrees, then fly to the destination views, and the parent
// stands as before when it ends.
TEST_F(CardMotionTest, AStackTurnsOverThenItsCardsFlyToTheOtherPile) {
  engine::GameObject* parent = h.scene().CreateGameObject("Pile", nullptr);
  parent->transform().SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
  std::vector<VestrelCard*> cards;
  std::vector<VestrelCard*> places;
  for (int i = 0; i < 3; ++i) {
    cards.push_back(MakeCard("Card", parent, {static_cast<float>(i), 0.0f, 0.0f}));
    places.push_back(MakeCard("Place", nullptr, {100.0f + static_cast<float>(i), 50.0f, 0.0f}));
  }
  bool done = false;
  const double start = h.time().time();
  animator->PlayStackMovementAnimation(parent->transform(), cards, places, 2, [&done] { done = true; });
  std::optional<double> turnedAt;
  // Where the cards were in the last frame of the flight (the pile's own turn is undone after it).
  std::vector<engine::Vector3> landed(2);
  while (!done && h.time().time() - start < 5.0) {
    for (int i = 0; i < 2; ++i) landed[static_cast<std::size_t>(i)] = cards[static_cast<std::size_t>(i)]->gameObject().transform().position();
    h.Frame(FRAME);
    if (!turnedAt && cards[0]->isFaceDown()) turnedAt = h.time().time() - start;
  }
  ASSERT_TRUE(done);
  ASSERT_TRUE(turnedAt.has_value());
  EXPECT_NEAR(*turnedAt, 0.4 * CardAnimator::FlipCrossing(0.0f, 180.0f, 90.0f), 1.5 * FRAME);
  EXPECT_NEAR(h.time().time() - start, 0.4 + 2.0, 1.5 * FRAME);
  EXPECT_TRUE(cards[1]->isFaceDown());
  EXPECT_FALSE(cards[2]->isFaceDown()) << "only the first cardCount views move";
  for (int i = 0; i < 2; ++i) {
    const engine::Vector3 world = landed[static_cast<std::size_t>(i)];
    EXPECT_NEAR(world.x, 100.0f + static_cast<float>(i), 0.5f);
    EXPECT_NEAR(world.y, 50.0f, 0.5f);
  }
  EXPECT_NEAR(cards[2]->gameObject().transform().localPosition().x, 2.0f, 1e-4f);
  const engine::Vector3 rest = parent->transform().localEulerAngles();
  EXPECT_NEAR(rest.x, 10.0f, 1e-3f);
  EXPECT_NEAR(rest.y, 0.0f, 1e-3f);
}

// Counts the battle's motions and hands them on to the drawn board.
// Logs what the battle's animator reports and hands it to the drawn board; notes each motion the
// board gave drawn parts for (the same words, so the two lists compare).
class CountingForwarder : public MotionLog {
public:
  ICardMotionObserver* next = nullptr;
  std::vector<std::string> drawn;
  DrawnMotion OnMovementStarted(const CardPlace& from, const CardPlace& to, const std::shared_ptr<CardBattleData>& record,
                                bool faceDown) override {
    MotionLog::OnMovementStarted(from, to, record, faceDown);
    return Note(next->OnMovementStarted(from, to, record, faceDown));
  }
  DrawnMotion OnAttackStarted(VestrelCard& source, const std::vector<IDamageable*>& targets, float duration) override {
    MotionLog::OnAttackStarted(source, targets, duration);
    return Note(next->OnAttackStarted(source, targets, duration));
  }
  void OnScaleUpStarted(VestrelCard& source) override { next->OnScaleUpStarted(source); }
  void OnScaleDownStarted(VestrelCard& source) override { next->OnScaleDownStarted(source); }
  DrawnMotion OnFlipStarted(VestrelCard& source) override {
    MotionLog::OnFlipStarted(source);
    return Note(next->OnFlipStarted(source));
  }
  DrawnMotion OnStackMovementStarted(CardStack& from, CardStack& to, int count) override {
    MotionLog::OnStackMovementStarted(from, to, count);
    return Note(next->OnStackMovementStarted(from, to, count));
  }
  DrawnMotion OnMoveToTopStarted(CardStack& stack, const std::shared_ptr<CardBattleData>& record, bool isPlayer) override {
    MotionLog::OnMoveToTopStarted(stack, record, isPlayer);
    return Note(next->OnMoveToTopStarted(stack, record, isPlayer));
  }

private:
  DrawnMotion Note(DrawnMotion parts) {
    if (!parts.empty()) drawn.push_back(events.back());
    return parts;
  }
};

// The same scripted battle, once without anything drawn and once with the window's parts (the top
// layer, the travelling proxies, the drawn board whose faces the battle's one animator moves too and
// the effects' parts): the rules wait the same time at every step.
class MotionBattleTest : public BattleLibraryTest {
protected:

  std::vector<double> Play(bool withView) {
    CombatSettings::ResetStatics();
    CombatSettings::Set(GameMode::Campaign, SOLibrary::GetHeroSO("Citlali"), 1,
                        Cards({"MirrorVeil", "Firebolt", "JaguarWarrior", "EagleScout", "JaguarWarrior"}),
                        CombatSettings::Opponent{SOLibrary::GetHeroSO("Itzel"), 1,
                                                 Cards({"EagleScout", "Firebolt", "JaguarWarrior", "EagleScout",
                                                        "JaguarWarrior"})},
                        BackgroundType::Jungle, 0, 0);
    CombatSettings::SetPlayerStartsTurn(true);
    RandomSource seeded{7};
    RandomSource::ScopedShared shared{seeded};
    BattleHarness battle(true);
    battleEvents.clear();
    battle.player->events().Raised.Add([this](const BattleEvent& event) { battleEvents.push_back(event.Text()); });
    // The shipped effect templates (the portraits' own effects among them) in both runs.
    battle.engine.resources.SetRoot(ShippedContentRoot());
    if (withView) {
      battle.vfxAnimator->SetEffectsRoot(battle.engine.scene().CreateUIObject("Effects Root"));
      engine::GameObject* top = battle.engine.scene().CreateGameObject("Top Field");
      std::vector<VestrelCard*> proxies;
      for (int i = 0; i < 4; ++i) {
        proxies.push_back(battle.engine.scene().CreateGameObject("Proxy", top)->AddComponent<VestrelCard>());
      }
      battle.cardAnimator->SetTopField(top);
      battle.cardAnimator->SetAnimationVestrelCards(proxies);
      BattleSceneBuilder::Battle parts;
      parts.inputBlocker = battle.inputBlocker;
      parts.sequencer = battle.sequencer;
      parts.cardAnimator = battle.cardAnimator;
      parts.vfxAnimator = battle.vfxAnimator;
      parts.targetSelector = battle.targetSelector;
      parts.banner = battle.banner;
      parts.playerAvatar = battle.playerAvatar;
      parts.enemyAvatar = battle.enemyAvatar;
      parts.player = battle.player;
      parts.enemy = battle.enemy;
      board = battle.engine.scene().CreateUIObject("Board")->AddComponent<BattleBoardView>();
      board->Build(parts, {});
      // Every motion of the battle is played on the faces too, by the battle's own animator: the
      // board built no other.
      EXPECT_EQ(battle.engine.scene().FindObjectsOfType<CardAnimator>().size(), 1u);
      battleMotions.next = board;
      battle.cardAnimator->SetMotionObserver(&battleMotions);
      // The board's own layer (the battle's proxies have one of their own, above).
      engine::GameObject* drawnLayer = nullptr;
      for (int i = 0; i < board->gameObject().childCount(); ++i) {
        if (board->gameObject().GetChild(i)->name() == "Top Field") drawnLayer = board->gameObject().GetChild(i);
      }
      EXPECT_NE(drawnLayer, nullptr);
      battle.observer = [this, drawnLayer] {
        // A travelling face under the board's own layer.
        for (int i = 0; drawnLayer != nullptr && i < drawnLayer->childCount(); ++i) {
          if (drawnLayer->GetChild(i)->activeSelf() && drawnLayer->GetChild(i)->GetComponent<VestrelCardFace>()) {
            drawnTravels = true;
          }
        }
      };
    }
    std::vector<double> times;
    const auto mark = [&](bool ok) {
      EXPECT_TRUE(ok) << battle.Dump();
      times.push_back(battle.engine.time().time());
    };
    mark(battle.RunUntilPlayerMayAct());
    mark(battle.Play("MirrorVeil"));
    battle.opponentTurns[1] = {[](BattleHarness& b) {
      b.enemy->PlayCard(b.enemy->hand()->GetCardBattleDataIndex(b.HandCard(b.enemy, "JaguarWarrior")->cardBattleData()), 2);
    }};
    battle.opponentTurns[2] = {[](BattleHarness& b) { b.enemy->SkillClicked(2, true); }};
    mark(battle.EndTurn());
    mark(battle.Play("Firebolt"));
    mark(battle.EndTurn());
    mark(battle.Play("JaguarWarrior", 0));
    mark(battle.EndTurn());
    mark(battle.Skill(0));
    for (const std::string& violation : battle.broken) ADD_FAILURE() << violation;
    if (board != nullptr) battle.cardAnimator->SetMotionObserver(nullptr);
    board = nullptr;
    return times;
  }

  BattleBoardView* board = nullptr;
  std::vector<std::string> battleEvents;
  bool drawnTravels = false;
  CountingForwarder battleMotions;
};

TEST_F(MotionBattleTest, TheRulesWaitTheSameWithAndWithoutTheWindowsParts) {
  const std::vector<double> plain = Play(false);
  const std::vector<std::string> plainEvents = battleEvents;
  const std::vector<double> drawn = Play(true);
  EXPECT_EQ(battleEvents, plainEvents) << "the drawn battle reports what the headless one does";
  EXPECT_NE(std::find_if(plainEvents.begin(), plainEvents.end(),
                         [](const std::string& line) { return line.rfind("damaged ", 0) == 0; }),
            plainEvents.end());
  EXPECT_TRUE(drawnTravels) << "the drawn board played the travels";
  const auto count = [](const std::vector<std::string>& events, const std::string& prefix) {
    return std::count_if(events.begin(), events.end(), [&prefix](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  };
  for (const char* motion : {"travel", "lunge", "flip"}) {
    SCOPED_TRACE(motion);
    EXPECT_GT(count(battleMotions.events, motion), 0) << "the script has every kind";
    EXPECT_EQ(count(battleMotions.drawn, motion), count(battleMotions.events, motion)) << "each one drawn";
  }
  ASSERT_EQ(plain.size(), drawn.size());
  for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_NEAR(plain[i], drawn[i], 1e-6) << "step " << i;
  EXPECT_GT(plain.back(), plain.front());
}

}  // namespace
}  // namespace vestrel::test

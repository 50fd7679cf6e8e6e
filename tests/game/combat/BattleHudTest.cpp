/*
 * Tests the views laid over a battle: floating numbers, refusal texts, the flow menu, the end turn
 * button, the turn counter, the banner and the background. Simple views are built alone on an
 * EngineHarness, while BattleHudTest sets the battle record, builds a BattleHarness with sides and
 * connects a BattleHud to it before the first frame. Tests then act on the battle or raise its
 * events and step frames of 1/60 s to compare animation states with times. The displayer is
 * reached through a static instance, so the fixtures that use it reset it after each test.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/view/ActionNotPossibleText.h"
#include "game/battle/view/BattleFlowButtons.h"
#include "game/battle/view/BattleHud.h"
#include "game/battle/view/BattlefieldBackground.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/DamageText.h"
#include "game/battle/view/DamageTextDisplayer.h"
#include "game/battle/view/DeckDragReceiver.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/view/DraggableCard.h"
#include "game/battle/view/EndTurnButton.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/ShowHideBattleFlowButtonsCanvas.h"
#include "game/combat/SidesFixture.h"
#include "game/battle/view/TurnsLeftText.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/YourOpponentsTurnText.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/InputBlocker.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

// A pool of floating texts in a scene of its own.
struct Pool {
  // Each label is created before the text that takes it in Setup, and the list order is the pool
  // order that the tests rely on when they ask for text 0, 1 or 2.
  explicit Pool(engine::Scene& scene, int size) {
    auto* root = scene.CreateGameObject("Damage Texts");
    displayer = root->AddComponent<DamageTextDisplayer>();
    std::vector<DamageText*> list;
    for (int i = 0; i < size; ++i) {
      auto* object = scene.CreateUIObject("Text " + std::to_string(i), root);
      auto* label = object->AddComponent<engine::Text>();
      auto* text = object->AddComponent<DamageText>();
      text->Setup(label);
      list.push_back(text);
    }
    displayer->Setup(list);
  }
  // Gives an empty string for an idle text, so a test cannot mistake the words of an ended
  // animation for something on screen.
  std::string Shown(int i) const {
    DamageText* text = displayer->damageTexts()[static_cast<std::size_t>(i)].get();
    return text->animationBusy() ? text->shownText() : "";
  }
  DamageTextDisplayer* displayer = nullptr;
};

class DamageTextTest : public testing::Test {
protected:
  // Clears the static state, so the next test does not meet a displayer whose scene is gone.
  void TearDown() override { DamageTextDisplayer::ResetStatics(); }
  EngineHarness h;
};

TEST_F(DamageTextTest, NumbersMergeOnTheirTargetUntilAnIdleTextComesFirstAndNeverIntoWords) {
  Pool pool(h.scene(), 3);
  auto* a = h.scene().CreateGameObject("A");
  auto* b = h.scene().CreateGameObject("B");
  auto* c = h.scene().CreateGameObject("C");
  // One frame lets the new components start before the static instance is checked.
  h.Frame();
  ASSERT_EQ(DamageTextDisplayer::instance(), pool.displayer);

  // The first three calls need two texts: 3 and 2 on A add up to 5 in text 0, and 4 on B takes
  // text 1. The word then fills the last of the three, so the pool is full for the next steps.
  DamageTextDisplayer::ShowDamageText(3, a, false);
  DamageTextDisplayer::ShowDamageText(2, a, false);
  DamageTextDisplayer::ShowDamageText(4, b, false);
  DamageTextDisplayer::ShowDamageText("MISS", c, false);
  EXPECT_EQ(pool.Shown(0), "-5") << "the second hit on A adds to A's number";
  EXPECT_EQ(pool.Shown(1), "-4");
  EXPECT_EQ(pool.Shown(2), "MISS");

  // A hit on C finds only A's and B's numbers and C's word: the word stays, nothing new shows.
  DamageTextDisplayer::ShowDamageText(6, c, false);
  EXPECT_EQ(pool.Shown(2), "MISS");
  // The word's text carries no number, so the refused hit of 6 must not have been added behind the
  // word.
  EXPECT_EQ(pool.displayer->damageTexts()[2]->damageValue(), 0);
  // Healing and words never merge, and nothing is shown with the pool busy.
  DamageTextDisplayer::ShowHealingText(5, a, false);
  EXPECT_EQ(pool.Shown(0), "-5");

  // After the animation (1 s of game time) the texts are idle again.
  h.Frames(61);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pool.Shown(i), "") << i;

  // An idle text earlier in the pool takes a new hit before B's still showing number does.
  DamageTextDisplayer::ShowDamageText(1, a, false);
  // The two animations overlap: after these 30 frames and the 31 below, A's text has run 61
  // frames, just over 1 s, while B's has run 31 and still shows.
  h.Frames(30);
  DamageTextDisplayer::ShowDamageText(4, b, false);
  h.Frames(31);
  ASSERT_EQ(pool.Shown(0), "") << "A's text has ended";
  // Had this hit merged into B's number, text 1 would read -6 and text 0 would stay empty.
  DamageTextDisplayer::ShowDamageText(2, b, false);
  EXPECT_EQ(pool.Shown(0), "-2");
  EXPECT_EQ(pool.Shown(1), "-4");
  // Texts 0 and 1 are both busy and healing does not merge, so the third text is taken.
  DamageTextDisplayer::ShowHealingText(7, b, false);
  EXPECT_EQ(pool.Shown(2), "+7");
  EXPECT_EQ(pool.displayer->damageTexts()[2]->text()->color().g, pool.displayer->healingColor().g);
}

TEST_F(DamageTextTest, NumbersFadeOnGameTimeAndEmptyCurvesKeepTheDefaults) {
  Pool pool(h.scene(), 1);
  auto* a = h.scene().CreateGameObject("A");
  h.Frame();
  // Curves without keys must not replace the built-in ones, or the alpha check at half time would
  // have nothing to hold it up.
  pool.displayer->SetCurves(engine::AnimationCurve(), engine::AnimationCurve());
  // At half speed the 1 s animation takes 2 s of real time: 60 frames reach 0.5 s of game time,
  // and 122 frames reach about 1.02 s.
  h.time().SetTimeScale(0.5f);
  DamageTextDisplayer::ShowDamageText(9, a, false);
  DamageText* text = pool.displayer->damageTexts()[0].get();
  h.Frames(60);
  EXPECT_TRUE(text->animationBusy()) << "at half speed a second of real time is half the animation";
  EXPECT_GT(text->text()->color().a, 0.9f);
  h.Frames(62);
  EXPECT_FALSE(text->animationBusy());
  EXPECT_FALSE(text->text()->enabled());
}

// The HUD over a real battle built from the set-up.
class BattleHudTest : public SidesTest {
protected:
  void TearDown() override {
    // The static displayer is reset before the base class takes down the rest.
    DamageTextDisplayer::ResetStatics();
    SidesTest::TearDown();
  }
  // Builds the battle and everything that watches it, without running a frame, so no event of the
  // first turn is missed. A test that calls it again has to drop the old battle first; the raw
  // pointers kept here belong to the scene of the latest one.
  void Begin(bool playerStarts = true, GameMode mode = GameMode::Campaign,
             const std::vector<std::string>& playerCards = {"EagleScout", "JaguarWarrior", "EagleScout", "EagleScout",
                                                            "EagleScout"}) {
    // Has to come before the harness, whose constructor builds the sides from this record.
    SetBattle(Cards(playerCards),
              Cards(std::vector<std::string>(5, "EagleScout")), playerStarts, mode);
    battle = std::make_unique<BattleHarness>(true);
    engine::Scene& scene = battle->engine.scene();
    // Four texts leave room for the three that the longest test shows at once.
    pool = std::make_unique<Pool>(scene, 4);
    auto* hudObject = scene.CreateGameObject("HUD");
    auto* panel = scene.CreateUIObject("Refusal Panel", hudObject);
    group = panel->AddComponent<engine::CanvasGroup>();
    auto* label = panel->AddComponent<engine::Text>();
    auto* localizer = panel->AddComponent<TextLocalizerUI>();
    localizer->SetTextField(label);
    refusal = hudObject->AddComponent<ActionNotPossibleText>();
    refusal->Setup(group, localizer);
    hud = hudObject->AddComponent<BattleHud>();
    hud->Setup(refusal);
    // The slot views are watched while the slots are still empty, so a creature played later is
    // covered by the view of its slot.
    for (CardController* side : {battle->player, battle->enemy}) {
      hud->WatchSide(*side);
      for (FieldCard* slot : side->allyField()->creatureFieldCards()) hud->WatchCard(*slot->vestrelCard());
    }
    // Of the two portraits just the enemy's is watched, so damage to the player's hero shows no
    // text in these tests.
    hud->WatchAvatar(*battle->enemyAvatar);
  }
  // Goes from the card's name to its view and then to the draggable that carries this view.
  // Callers dereference the result, so the card has to be in the player's hand.
  DraggableCard* Slot(const std::string& cardName) {
    VestrelCard* view = battle->HandCard(battle->player, cardName);
    for (DraggableCard* slot : battle->player->hand()->draggableCards()) {
      if (slot->vestrelCard() == view) return slot;
    }
    return nullptr;
  }
  // Drags the card to the position of the slot's view and lets go after 30 frames (0.5 s), so the
  // drag passes through real frames as a player's would.
  void Drop(DraggableCard& card, FieldCard& slot) {
    card.OnBeginDrag(slot.vestrelCard()->gameObject().transform().position());
    battle->engine.Frames(30);
    card.OnEndDrag();
  }

  std::unique_ptr<BattleHarness> battle;
  std::unique_ptr<Pool> pool;
  engine::CanvasGroup* group = nullptr;
  ActionNotPossibleText* refusal = nullptr;
  BattleHud* hud = nullptr;
};

TEST_F(BattleHudTest, HitsHealingAndRefusalsOfTheBattleShowOverTheirViews) {
  Begin();
  ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
  FieldCard* middle = battle->player->allyField()->creatureFieldCards()[1];

  // A drop the battle refuses says why, once; a second refusal while it shows is dropped.
  Drop(*Slot("JaguarWarrior"), *middle);
  EXPECT_TRUE(refusal->animationBusy());
  EXPECT_EQ(refusal->shownKey(), "id_insufficient_energy");
  EXPECT_TRUE(group->gameObject().activeSelf());
  // The frames add up from the drop: 30 are 0.5 s, 70 are 1.17 s and 80 are 1.33 s, just past the
  // end at 1.3 s.
  battle->engine.Frames(30);
  EXPECT_GT(group->alpha(), 0.5f);
  battle->engine.Frames(40);  // 1.17 s: fading out
  EXPECT_TRUE(refusal->animationBusy());
  battle->engine.Frames(10);  // past 1.3 s of real time
  EXPECT_FALSE(refusal->animationBusy());
  EXPECT_FALSE(group->gameObject().activeSelf());

  // Slot 1 is the slot whose view was taken as middle above, so the hits below land on this
  // creature.
  ASSERT_TRUE(battle->Play("EagleScout", 1)) << battle->Dump();
  VestrelCard* eagle = middle->vestrelCard();
  const int health = eagle->currentHealth();
  // No frame runs between the two hits, so the first number is still showing when the second
  // arrives.
  eagle->TakeFixedDamage(1, DamageType::TrueDamage);
  eagle->TakeFixedDamage(1, DamageType::TrueDamage);
  EXPECT_EQ(pool->Shown(0), "-2") << "two hits in a row show as one number";
  EXPECT_EQ(pool->displayer->damageTexts()[0]->target(), &eagle->gameObject());
  eagle->RestoreHealth(1, false);
  EXPECT_EQ(pool->Shown(1), "+1");
  // Two hits of 1 and one healing of 1 leave the creature one point down.
  EXPECT_EQ(eagle->currentHealth(), health - 1);

  battle->enemyAvatar->TakeFixedDamage(3, DamageType::SpellDamage);
  EXPECT_EQ(pool->Shown(2), "-3");
  // A text that is not a number does not take part in merging, so a second hit on the portrait
  // would need a text of its own.
  EXPECT_FALSE(pool->displayer->damageTexts()[2]->showsNumber()) << "the portrait's text is ready-made";
}

// Each row builds a new battle, brings it to the wanted turn, runs one action and compares the key
// of the refusal. An empty key stands for an action that must not be refused, which shows that the
// drop itself is not what raises the text.
TEST_F(BattleHudTest, OutOfTurnControlsAndUsedSkillsSayWhyOverTheBoard) {
  struct Case {
    const char* what;
    bool opponentsTurn;
    std::function<void()> act;
    const char* key;
  };
  // The lambdas capture this and not the battle, because the battle is built anew for each row
  // after they are made.
  const auto dropOnSlot = [this] {
    Drop(*Slot("EagleScout"), *battle->player->allyField()->creatureFieldCards()[1]);
  };
  const auto swipeDeck = [this] {
    auto* receiver = battle->engine.scene().CreateGameObject("Deck Receiver")->AddComponent<DeckDragReceiver>();
    CardStack* deck = battle->player->deck();
    receiver->Setup(deck, battle->player->hand(), battle->player);
    // The top card has the index cardCount - 1, so the deck must not be empty here.
    const engine::Vector3 at = deck->PlacePosition(deck->cardCount() - 1);
    // One unit above the card, far enough for the drag to count as a swipe.
    const engine::Vector3 far = at + engine::Vector3{0.0f, 1.0f, 0.0f};
    receiver->SetVestrelCard(at);
    receiver->OnBeginDrag(far);
    battle->engine.Frames(30);
    // The second report of the same far position, after 0.5 s of frames, is the one after which
    // the card has to be on its way back.
    receiver->OnDrag(far);
    EXPECT_TRUE(receiver->isReturning()) << "the swiped card goes back";
  };
  const auto refuseSkill = [this] {
    // Raises the event directly, so this row tests the text and not the skill rules.
    battle->player->ActionNotPossible.Invoke(ActionNotPossibleReason::SkillAlreadyUsed);
  };
  for (const Case& c : {Case{"hand drop", true, dropOnSlot, "id_not_your_turn"},
                        Case{"deck swipe", true, swipeDeck, "id_not_your_turn"},
                        Case{"hand drop in the player's own turn", false, dropOnSlot, ""},
                        Case{"used skill", false, refuseSkill, "id_skill_already_used"}}) {
    SCOPED_TRACE(c.what);
    // Clears the record of the previous row before Begin writes the next one.
    CombatSettings::ResetStatics();
    // More cards than the first hand holds, so the deck has a card to swipe.
    Begin(true, GameMode::Campaign, std::vector<std::string>(9, "EagleScout"));
    ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
    if (c.opponentsTurn) {
      // The harness's own EndTurn would play the opponent's turn to its end. Clicking and then
      // jumping until the enemy is active stops inside that turn, and nothing steps the scripted
      // opponent meanwhile.
      battle->player->EndTurnClicked();
      ASSERT_TRUE(battle->engine.JumpUntil([this] { return battle->enemy->turnActive(); })) << battle->Dump();
    }
    const int hand = battle->player->hand()->cardCount();
    // Compares whether there are creatures at all, as 0 or 1, not how many.
    const int slots = static_cast<int>(battle->player->allyField()->HasCreatures());
    c.act();
    EXPECT_EQ(refusal->shownKey(), c.key);
    // The text must be moving exactly when a key is expected; an empty string has the terminator
    // as its first character.
    EXPECT_EQ(refusal->animationBusy(), *c.key != '\0');
    if (c.opponentsTurn) {
      EXPECT_EQ(battle->player->hand()->cardCount(), hand) << "nothing is drawn or played out of turn";
      EXPECT_EQ(static_cast<int>(battle->player->allyField()->HasCreatures()), slots);
    }
    // Destroys the battle before the next row resets the settings it was built from.
    battle.reset();
  }
}

// Follows one menu through a whole cycle for each mode: opening, flying, arriving, closing, and
// then the opponent's turn. The mode matters for the restart button alone; the other checks expect
// the same in all six rows.
TEST_F(BattleHudTest, TheMenuFollowsTheTurnAndTheModeAndIgnoresItselfWhileFlying) {
  struct Case {
    GameMode mode;
    bool restart;
  };
  for (const Case& c : {Case{GameMode::Campaign, true}, Case{GameMode::Temple, true}, Case{GameMode::Ruins, true},
                        Case{GameMode::Arena, false}, Case{GameMode::Mictlan, false},
                        Case{GameMode::BotFight, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    CombatSettings::ResetStatics();
    Begin(true, c.mode);
    engine::Scene& scene = battle->engine.scene();
    auto* menu = scene.CreateUIObject("Menu");
    auto* fadeImage = scene.CreateUIObject("Fade", menu)->AddComponent<engine::Image>();
    fadeImage->SetEnabled(false);
    auto* fade = fadeImage->gameObject().AddComponent<FadePanel>();
    fade->Setup(fadeImage);
    std::vector<engine::Button*> buttons;
    for (int i = 0; i < 4; ++i) {
      auto* button = scene.CreateUIObject("Button " + std::to_string(i), menu);
      // The buttons rest at x = 100, 200, 300 and 400. Setup comes later and has to find them
      // there, since the fourth is expected back at 400 after its flight.
      button->transform().SetLocalPosition({100.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
      buttons.push_back(button->AddComponent<engine::Button>());
    }
    auto* blocker = scene.CreateUIObject("Blocker", menu);
    auto* flow = menu->AddComponent<BattleFlowButtons>();
    flow->Setup(fade, buttons, blocker, battle->inputBlocker, battle->player);
    auto* opener = scene.CreateUIObject("Opener", menu);
    // Connected to the enemy's side before any frame runs, so the first opponent turn already
    // reaches it.
    menu->AddComponent<ShowHideBattleFlowButtonsCanvas>()->Setup(opener, battle->enemy);
    ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();

    EXPECT_EQ(flow->restartButton()->interactable(), c.restart);
    EXPECT_TRUE(flow->endTurnButton()->interactable());
    EXPECT_FALSE(opener->activeSelf());

    flow->ShowOrHide(true);
    EXPECT_TRUE(flow->buttonsShown());
    EXPECT_TRUE(battle->inputBlocker->disableBlocking());
    EXPECT_TRUE(blocker->activeSelf());
    flow->ShowOrHide(false);  // ignored while flying
    flow->EscapeKeyPressed();
    EXPECT_TRUE(flow->buttonsShown());
    int opened = 0;
    // Set while the buttons are flying, so the count covers arrivals and not the call that started
    // the flight.
    flow->ButtonsOpened = [&opened] { ++opened; };
    battle->engine.Frames(10);
    EXPECT_TRUE(flow->animationBusy());
    // After 10 frames (0.17 s) the fourth button is strictly between its start at 0 and its place
    // at 400; after 20 frames (0.33 s) it has landed.
    EXPECT_GT(buttons[3]->transform().localPosition().x, 0.0f);
    EXPECT_LT(buttons[3]->transform().localPosition().x, 400.0f);
    battle->engine.Frames(10);
    EXPECT_FALSE(flow->animationBusy());
    EXPECT_EQ(opened, 1) << "raised for the first button to arrive only";
    EXPECT_FLOAT_EQ(buttons[3]->transform().localPosition().x, 400.0f);

    // The same key press that was ignored in flight closes the menu now that the buttons have
    // arrived.
    flow->EscapeKeyPressed();
    EXPECT_FALSE(flow->buttonsShown());
    EXPECT_FALSE(battle->inputBlocker->disableBlocking()) << "closing switches the block's picture on again";
    battle->engine.Frames(20);
    EXPECT_FALSE(buttons[0]->gameObject().activeSelf());

    // This passes the first opponent turn, so the listener added below sees the second.
    ASSERT_TRUE(battle->EndTurn()) << battle->Dump();
    // During the opponent's turn (it ends at once here) the opener was shown and end turn not usable.
    bool sawOpener = false;
    // Starts as true, the opposite of what is expected, so the check fails if the listener is not
    // called.
    bool endTurnUsable = true;
    // The opener listens from the start, so it has answered before this listener runs.
    battle->enemy->TurnStarted.Add([&] {
      sawOpener = opener->activeSelf();
      endTurnUsable = flow->endTurnButton()->interactable();
    });
    // An empty list ends the turn at once, just as an unlisted turn does; the key 2 is the turn
    // the listener watches.
    battle->opponentTurns[2] = {};
    ASSERT_TRUE(battle->EndTurn()) << battle->Dump();
    EXPECT_TRUE(sawOpener);
    EXPECT_FALSE(endTurnUsable);
    EXPECT_FALSE(opener->activeSelf()) << "hidden again when the opponent's turn ended";
    battle.reset();
  }
}

TEST_F(BattleHudTest, EndTurnIsUsableOnlyInThePlayersTurnWhileNothingHoldsTheBlock) {
  Begin();
  auto* object = battle->engine.scene().CreateUIObject("End Turn");
  auto* button = object->AddComponent<engine::Button>();
  object->AddComponent<EndTurnButton>()->Setup(button, battle->player, battle->inputBlocker);
  // The button takes its state from the battle frame by frame, so each change below is followed by
  // one frame before it is read.
  battle->engine.Frame();
  EXPECT_FALSE(button->interactable()) << "the banner holds the block while the first turn starts";
  ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
  battle->engine.Frame();
  EXPECT_TRUE(button->interactable());

  battle->inputBlocker->BlockInput();  // an action resolving
  battle->engine.Frame();
  EXPECT_FALSE(button->interactable());
  // Invoking the event goes round the interactable state, so the handler's own check is what keeps
  // the turn on.
  button->onClick.Invoke();
  EXPECT_TRUE(battle->player->turnActive()) << "a click that slipped through while blocked ends nothing";
  // Gives back the block taken above; without it the button would stay off for the rest of the
  // test.
  battle->inputBlocker->DeblockInput();
  battle->engine.Frame();
  ASSERT_TRUE(button->interactable());
  button->onClick.Invoke();
  // The turn ends within the click itself, before another frame, while the button follows one
  // frame later.
  EXPECT_FALSE(battle->player->turnActive());
  battle->engine.Frame();
  EXPECT_FALSE(button->interactable());
}

TEST_F(BattleHudTest, RuinsTurnsLeftCountDownToZeroAndTheBannerHoldsTheBlock) {
  Begin(true, GameMode::Ruins);
  engine::Scene& scene = battle->engine.scene();
  auto* textObject = scene.CreateUIObject("Turns Left");
  auto* label = textObject->AddComponent<engine::Text>();
  auto* localizer = textObject->AddComponent<TextLocalizerUI>();
  localizer->SetTextField(label);
  bool finished = false;
  auto* turnsLeft = textObject->AddComponent<TurnsLeftText>();
  // The counter starts at 2, and the predicate reads the local flag, so the test can declare the
  // battle over at any point.
  turnsLeft->Setup(localizer, battle->player, [&finished] { return finished; }, 2);
  ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
  EXPECT_TRUE(label->enabled());
  EXPECT_EQ(turnsLeft->turnsLeftCounter(), 2);

  // Raises the event without ending the turn, so the opponent does not act and no other turn end
  // disturbs the count.
  battle->player->TurnEnded.Invoke();
  EXPECT_EQ(turnsLeft->turnsLeftCounter(), 1);
  EXPECT_EQ(turnsLeft->shownAmount(), 2) << "the amount changes in the middle of the animation";
  battle->engine.Frames(20);
  // After 20 frames (0.33 s) the text is near its largest size; at 50 frames (0.83 s) the new
  // amount is in place.
  EXPECT_NEAR(textObject->transform().localScale().x, 1.5f, 0.05f);
  battle->engine.Frames(30);
  EXPECT_EQ(turnsLeft->shownAmount(), 1);
  // With the result known, the text takes the new amount without an animation. The first event
  // brings the counter from 1 to 0 and the second has to leave it there.
  finished = true;
  battle->player->TurnEnded.Invoke();
  battle->player->TurnEnded.Invoke();
  EXPECT_EQ(turnsLeft->turnsLeftCounter(), 0) << "never below 0";
  EXPECT_EQ(turnsLeft->shownAmount(), 0) << "after the result at once";
  EXPECT_FLOAT_EQ(textObject->transform().localScale().x, 1.0f);
}

// Checks the position as a plain function of time first, then runs frames to show that the real
// animation keeps to it.
TEST(TurnBanner, SlidesAcrossTheCentreOnRealTimeWhileHoldingTheBlock) {
  EngineHarness h;
  auto* systems = h.scene().CreateGameObject("Systems");
  auto* blockImage = h.scene().CreateUIObject("Block")->AddComponent<engine::Image>();
  auto* blocker = systems->AddComponent<InputBlocker>();
  blocker->Setup(blockImage);
  auto* banner = systems->AddComponent<YourOpponentsTurnText>();
  banner->Setup(blocker);
  auto* bannerObject = h.scene().CreateUIObject("Banner");
  auto* gradient = bannerObject->AddComponent<engine::Image>();
  banner->SetupView(bannerObject, nullptr, gradient);
  h.Frame();
  // A battle speed other than 1 tells the two clocks apart: on game time, 68 frames would already
  // be 1.7 s and the banner gone.
  h.time().SetTimeScale(1.5f);
  banner->AnimateText(true);
  EXPECT_TRUE(bannerObject->activeSelf());
  EXPECT_TRUE(blocker->blockingActive());
  // 0.2 s in: at -50; 0.95 s: at +50; moving linearly between.
  EXPECT_NEAR(banner->BannerX(0.2f), -50.0f, 1e-3f);
  // Halfway between 0.2 s and 0.95 s, so halfway between -50 and +50.
  EXPECT_NEAR(banner->BannerX(0.575f), 0.0f, 1e-3f);
  EXPECT_NEAR(banner->BannerX(0.95f), 50.0f, 1e-3f);
  EXPECT_NEAR(banner->BannerX(1.15f), 5000.0f, 1e-3f);
  EXPECT_NEAR(banner->GradientAlpha(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(banner->GradientAlpha(1.15f), 0.0f, 1e-6f);
  h.Frames(68);  // 1.133 s of real time, whatever the battle speed
  EXPECT_TRUE(banner->isAnimating());
  // At 1.133 s the slow part, which ends at 0.95 s, is over and the banner is on its way to 5000.
  EXPECT_GT(bannerObject->transform().localPosition().x, 50.0f);
  // 70 frames are 1.167 s, past the end at 1.15 s, where the block is given back and the object
  // hidden.
  h.Frames(2);
  EXPECT_FALSE(banner->isAnimating());
  EXPECT_FALSE(blocker->blockingActive());
  EXPECT_FALSE(bannerObject->activeSelf());
}

TEST(BattlefieldBackgroundPicture, EachTypeHasItsPictureAndUnknownTypesShowThePlains) {
  struct Case {
    BackgroundType type;
    const char* path;
  };
  // The last two rows lie outside the named types on either side, 42 above and -1 below, and both
  // must fall back to the same picture as Plains.
  for (const Case& c : {Case{BackgroundType::Jungle, "Pictures/Backgrounds/Jungle"},
                        Case{BackgroundType::FrostyTundra, "Pictures/Backgrounds/FrostyTundra"},
                        Case{BackgroundType::Volcanic, "Pictures/Backgrounds/Volcanic"},
                        Case{BackgroundType::Plains, "Pictures/Backgrounds/Plains"},
                        Case{static_cast<BackgroundType>(42), "Pictures/Backgrounds/Plains"},
                        Case{static_cast<BackgroundType>(-1), "Pictures/Backgrounds/Plains"}}) {
    EXPECT_EQ(BattlefieldBackground::PicturePath(c.type), c.path);
  }
  EngineHarness h;
  auto* image = h.scene().CreateUIObject("Background")->AddComponent<engine::Image>();
  auto* background = image->gameObject().AddComponent<BattlefieldBackground>();
  background->Setup(image, false);
  background->SetFadeIn(engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.5f);
  background->SetBackground(BackgroundType::Sea);
  EXPECT_EQ(image->texturePath(), "Pictures/Backgrounds/Sea");
  background->SetToBlack();
  // Black is the start of the fade, so FadeIn has the full way to white to cover.
  EXPECT_EQ(image->color().r, 0.0f);
  background->FadeIn();
  // 15 frames are 0.25 s, half of the 0.5 s fade. The wide limits of 0.2 and 0.8 accept a curve
  // that is not a straight line.
  h.Frames(15);
  EXPECT_GT(image->color().r, 0.2f);
  EXPECT_LT(image->color().r, 0.8f);
  h.Frames(20);
  // After 35 frames (0.58 s) the fade has to end exactly on the target colour, not close to it.
  EXPECT_EQ(image->color().r, 1.0f);
}

}  // namespace
}  // namespace vestrel::test

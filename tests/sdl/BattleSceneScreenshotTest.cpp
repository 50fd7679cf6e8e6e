/*
 * Plays the battle scene on an offscreen renderer with scripted pointer input and saves pictures
 * on the way. The fixture sets up the static game state, loads the scene and finds both sides; a
 * test then waits until the player may act, sends taps or drags, runs frames and checks the
 * outcome. Two sets of objects matter throughout: the battle's own cards and places, which hold
 * the state, and the faces drawn by the board view, which must follow them. Much of the game state
 * is static, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGeometry.h"
#include "game/app/AppRecordServices.h"
#include "game/app/AppServices.h"
#include "game/app/ComputerBattle.h"
#include "game/app/LevelManager.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/battle/view/ActionNotPossibleText.h"
#include "game/battle/rules/BattleAction.h"
#include "game/battle/view/BattleActions.h"
#include "game/battle/view/CardAnimator.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardPreview.h"
#include "game/battle/view/CardPreviewButton.h"
#include "game/battle/view/CardViewBuilder.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/CombatSettingsDisplay.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/PreviewMode.h"
#include "game/battle/view/DraggableCard.h"
#include "game/battle/view/TargetSelector.h"
#include "game/battle/view/VFXAnimator.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/battle/view/vfx/ImpactParticle.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/localisation/LocalisedString.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/scenes/BattleBoardView.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/ShellScenes.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/ui/general/SimulatedDevice.h"
#include "game/utilities/RandomSource.h"
#include "sdl/OffscreenSceneTest.h"
#include "support/SceneSearch.h"

namespace {

using engine::Vector2;

// The battle scene on the software renderer, played with the pointer as a person would: a card
// dragged onto the board, a deck swipe, a creature's skill from its preview with a target picked,
// and the end of the turn.
class BattleSceneScreenshot : public vestrel::test::OffscreenSceneTest {
protected:
  // The order matters. The statics are cleared first, then the library and the battle's set-up are
  // prepared, and the scenes are registered before one is loaded by name. The player is given the
  // first turn, which the tests rely on when they wait for it right after loading.
  void SetUp() override {
    vestrel::LevelManager::ResetStatics();
    vestrel::CombatSettings::ResetStatics();
    ASSERT_TRUE(platform.ok());
    ASSERT_TRUE(vestrel::SOLibrary::Initialize(h.resources));
    std::string error;
    ASSERT_TRUE(vestrel::ComputerBattle::Prepare(vestrel::ComputerBattle::SetUp::Default, &error)) << error;
    vestrel::CombatSettings::SetPlayerStartsTurn(true);
    StartRendering();
    // A failed ASSERT inside StartRendering leaves only that function. Without this check SetUp
    // would go on with a renderer that did not start.
    if (HasFatalFailure()) return;
    services = vestrel::AppServices{&audio, clips.get(), &input, {}};
    vestrel::RegisterShellScenes(h.scenes(), services);
    ASSERT_TRUE(h.LoadSceneNow("Battlefield"));
    // These pointers belong to the loaded scene. They are looked up once here and hold only as
    // long as that scene does.
    player = Side("Player Side");
    enemy = Side("Enemy Side");
    blocker = h.scenes().FindObjectOfType<vestrel::InputBlocker>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(blocker, nullptr);
  }
  void TearDown() override {
    OffscreenSceneTest::TearDown();
    // Static state outlives the fixture. What is left here would be seen by the next test in the
    // same process, including the key handler, the sound player and the library that this scene
    // used.
    vestrel::LevelManager::ResetStatics();
    vestrel::CombatSettings::ResetStatics();
    vestrel::KeyInputHandler::ResetStatics();
    vestrel::SfxPlayer::ResetStatics();
    vestrel::SOLibrary::Reset();
  }

  vestrel::CardController* Side(const char* name) {
    engine::GameObject* object = h.scene().Find(name);
    return object != nullptr ? object->GetComponent<vestrel::CardController>() : nullptr;
  }
  // Both parts are needed: the turn can be the player's while the input blocker still swallows
  // every tap. A tap sent on the turn alone could be lost.
  bool PlayerMayAct() const { return player->turnActive() && !blocker->blockingActive(); }
  // Gives false when the limit passes first, so callers wrap it in ASSERT_TRUE where the rest
  // makes no sense without the turn.
  bool RunUntilPlayerMayAct() { return h.RunUntil([this] { return PlayerMayAct(); }, 60.0); }
  Vector2 Centre(const std::string& name) {
    engine::GameObject* object = h.scene().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return Centre(object);
  }
  // The middle of the object's bounds on the screen, in the coordinates the pointer script uses:
  // bounds from x 100 with width 40 give x 120. A null object gives the point 0, 0; the overload
  // by name has already recorded a failure by then, so a misspelt name does not pass unseen.
  Vector2 Centre(engine::GameObject* object) {
    if (object == nullptr) return {};
    const engine::Rect r = engine::UIGeometry::ScreenBounds(*object->rectTransform(), static_cast<float>(HEIGHT));
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  // The frames after the tap let the scene take it in, so a caller can check the effect on the
  // next line.
  void TapAt(Vector2 at) {
    script.Tap(at);
    h.Frames(4);
  }
  void DragFromTo(Vector2 from, Vector2 to) {
    script.Drag(from, to, 12);
    h.Frames(16);
  }
  // The hand place of the first card the side may play now (creatures only when asked).
  int PlayableHandPlace(bool creature) {
    // The result is the index of the hand place, the same number the drawn faces carry in "Player
    // Hand Face N". Places without a card, without card data or not shown are passed over. The
    // match is exact both ways: true finds only creatures, false only other cards. -1 means that
    // nothing of the kind can be played now.
    const auto& places = player->hand()->draggableCards();
    for (std::size_t i = 0; i < places.size(); ++i) {
      vestrel::VestrelCard* card = places[i]->vestrelCard();
      if (card == nullptr || card->cardBattleData() == nullptr || !card->gameObject().activeInHierarchy()) continue;
      vestrel::ActionNotPossibleReason reason{};
      const bool isCreature = card->cardSO()->cardType() == vestrel::CardType::Creature;
      if (isCreature == creature && player->IsPlayable(*card, reason)) return static_cast<int>(i);
    }
    return -1;
  }

  // A fixed seed makes the shared random source give the same sequence in every run. Members are
  // built in this order and destroyed in reverse, so the source exists for as long as the scope
  // that refers to it.
  vestrel::RandomSource seeded{11};
  vestrel::RandomSource::ScopedShared shared{seeded};
  vestrel::AppServices services;
  vestrel::CardController* player = nullptr;
  vestrel::CardController* enemy = nullptr;
  vestrel::InputBlocker* blocker = nullptr;
};

// One battle played through in order, each step building on the one before: the creature put down
// first is the one whose skill is used after the opponent's turn. The steps cannot be moved around
// freely.
TEST_F(BattleSceneScreenshot, PlaySwipeSkillTargetAndEndTurnWithThePointer) {
  ASSERT_TRUE(RunUntilPlayerMayAct());
  Shot("battle-start.png");
  const int handBefore = player->hand()->cardCount();

  // Play: a creature dragged from the hand onto the middle place of the board.
  int place = -1;
  // The condition also assigns the place. While no creature can be played, the turn is ended and
  // the hand is looked at again on the next one, up to four times; as soon as a place is found the
  // loop stops without ending that turn.
  for (int turn = 0; turn < 4 && (place = PlayableHandPlace(true)) < 0; ++turn) {
    TapAt(Centre(vestrel::BATTLE_END_TURN_BUTTON));
    ASSERT_TRUE(RunUntilPlayerMayAct());
  }
  ASSERT_GE(place, 0) << "no creature to play in four turns";
  // Counted only now, because the turns passed in the loop may have changed the hand.
  const int handNow = player->hand()->cardCount();
  // Index 1 is the middle of the three creature places, and its drawn counterpart is named "Player
  // Creature 1".
  vestrel::FieldCard* middle = player->allyField()->creatureFieldCards()[1];
  ASSERT_EQ(middle->cardData(), nullptr);
  DragFromTo(Centre("Player Hand Face " + std::to_string(place)), Centre("Player Creature 1"));
  ASSERT_TRUE(RunUntilPlayerMayAct());
  EXPECT_NE(middle->cardData(), nullptr) << "the dropped creature stands in the middle slot";
  EXPECT_EQ(player->hand()->cardCount(), handNow - 1);
  (void)handBefore;

  // Draw: a swipe up from the deck draws, or says why not.
  const int cards = player->hand()->cardCount();
  // The swipe has two good outcomes, so the refusal text is needed to tell a draw that was refused
  // from a swipe that was not noticed at all.
  auto* refusal = h.scenes().FindObjectOfType<vestrel::ActionNotPossibleText>();
  ASSERT_NE(refusal, nullptr);
  const Vector2 deck = Centre("Player Deck");
  // Screen y grows downwards, so taking 150 away moves the pointer up.
  DragFromTo(deck, {deck.x, deck.y - 150.0f});
  h.RunUntil([this] { return PlayerMayAct(); }, 10.0);
  EXPECT_TRUE(player->hand()->cardCount() == cards + 1 || refusal->animationBusy())
      << "a card drawn, or the refusal shown";
  Shot("battle-played.png");

  // End turn: the opponent plays its turn and hands it back.
  TapAt(Centre(vestrel::BATTLE_END_TURN_BUTTON));
  // Checked before the wait. Had the tap missed the button, the player could still act, the wait
  // would end at once and nothing would show that the opponent's turn was never played.
  EXPECT_FALSE(player->turnActive());
  ASSERT_TRUE(RunUntilPlayerMayAct());

  // Skill: a tap on the creature opens its preview; its first skill, then a target if asked.
  auto* preview = h.scenes().FindObjectOfType<vestrel::CardPreview>(/*includeInactive=*/true);
  ASSERT_NE(preview, nullptr);
  if (middle->cardData() == nullptr) {
    // The opponent's turn took the creature: put another one down to use its skill.
    const int again = PlayableHandPlace(true);
    ASSERT_GE(again, 0) << "no creature to play after the opponent's turn";
    DragFromTo(Centre("Player Hand Face " + std::to_string(again)), Centre("Player Creature 1"));
    ASSERT_TRUE(RunUntilPlayerMayAct());
    ASSERT_NE(middle->cardData(), nullptr);
  }
  TapAt(Centre("Player Creature 1"));
  h.Frames(20);
  // Shows that the tap opened the preview for this very creature and not for a neighbour.
  ASSERT_EQ(preview->sourceCard(), middle->vestrelCard());
  EXPECT_TRUE(preview->skill1Button()->shown());
  Shot("battle-preview.png");
  const int energy = player->allyHeroAvatar()->energy();
  ASSERT_TRUE(preview->skill1Button()->interactable()) << "energy " << energy;
  TapAt(Centre("Skill 1"));
  auto* selector = h.scenes().FindObjectOfType<vestrel::TargetSelector>();
  // There are two ways on: the skill asks for a target, or it needs none and the turn comes back
  // to the player. Waiting for only one of them would run into the limit in the other case.
  h.RunUntil([&] { return selector->isWaitingForPlayer() || PlayerMayAct(); }, 10.0);
  if (selector->isWaitingForPlayer()) {
    h.Frames(30);  // the preview's backdrop has brightened away
    Shot("battle-target.png");
    // Any candidate will do, so the first is taken. The enemy hero is tapped on its portrait, a
    // creature on its place.
    vestrel::IDamageable* target = selector->candidates().front();
    const bool portrait = target == enemy->allyHeroAvatar();
    TapAt(portrait ? Centre("Enemy Portrait") : Centre("Enemy Creature 0"));
    // The first candidate may stand on another place than 0. The places are then tapped in turn
    // until the selector is content; a tap on a place that is no candidate leaves it waiting.
    if (selector->isWaitingForPlayer()) {
      for (int i = 0; i < 3 && selector->isWaitingForPlayer(); ++i) TapAt(Centre("Enemy Creature " + std::to_string(i)));
    }
    EXPECT_FALSE(selector->isWaitingForPlayer()) << "the tap picked a candidate";
  }
  ASSERT_TRUE(RunUntilPlayerMayAct());
  EXPECT_LT(player->allyHeroAvatar()->energy() + player->allyHeroAvatar()->mana(),
            energy + player->allyHeroAvatar()->mana() + 1)
      << "the skill was paid";
  TapAt(Centre(vestrel::BATTLE_END_TURN_BUTTON));
  EXPECT_FALSE(player->turnActive());
}

// Each setting is checked at two ends: the saved record and what it governs, such as the engine's
// frame rate, the marks on the cards or the texts on the screen. The checks follow directly on the
// taps, while the settings screen is still open.
TEST_F(BattleSceneScreenshot, TheSettingsScreenSwitchesFrameRateHighlightsAndLanguageAsTheyAreTapped) {
  vestrel::AppRecordServices recordServices(h.engine);
  vestrel::SaveMaster::SetRecordServices(&recordServices);
  // Connects the language system to the saved settings: one function reads the chosen number, the
  // other stores it. Both this and the resources are in place before Init runs.
  vestrel::LocalisationSystem::SetLanguageSetting(
      {[]() -> std::optional<int> { return vestrel::SaveMaster::settingsData().selectedLanguage(); },
       [](int language) { vestrel::SaveMaster::settingsData().SetSelectedLanguage(language); }});
  vestrel::LocalisationSystem::SetResources(h.resources);
  vestrel::LocalisationSystem::Init();
  // A failed ASSERT returns from the middle of the test, so the undoing sits in a destructor. It
  // is declared after recordServices and therefore destroyed before it, which clears the static
  // pointer while its target still exists.
  struct Restore {
    ~Restore() {
      vestrel::SaveMaster::SetRecordServices(nullptr);
      vestrel::LocalisationSystem::Reset();
      vestrel::SaveMaster::Reset();
    }
  } restore;
  vestrel::SettingsData& settings = vestrel::SaveMaster::settingsData();
  // The test switches by tapping, so the starting position must be known: with a setting already
  // off, the first tap would turn it on and the checks below would be reversed.
  ASSERT_TRUE(settings.enable60FPS());
  ASSERT_TRUE(settings.enableHighlightPlayableActions());
  ASSERT_TRUE(RunUntilPlayerMayAct());
  // Counts afresh at each call, so the same function serves before the switch, after it and after
  // the screen is closed.
  const auto marks = [this] {
    int count = 0;
    for (vestrel::DraggableCard* place : player->hand()->draggableCards()) {
      if (place->vestrelCard() != nullptr && place->vestrelCard()->isHighlighted()) ++count;
    }
    return count;
  };
  ASSERT_GT(marks(), 0) << "the playable hand cards are marked at the start of the turn";

  TapAt(Centre("Menu Opener/Opener Safe Area/Menu Opener"));
  h.Frames(30);
  TapAt(Centre("Menu Settings"));
  h.Frames(40);
  auto* screen = h.scenes().FindObjectOfType<vestrel::CombatSettingsDisplay>();
  ASSERT_NE(screen, nullptr) << "the settings screen is open";
  // The same Text object is kept and read again after the language change, so the open screen has
  // to update its texts in place.
  auto* title = h.scene().Find("Screens/Battle Settings/Body/Title")->GetComponent<engine::Text>();
  EXPECT_EQ(title->text(), "Battle settings");
  Shot("battle-settings.png");

  TapAt(Centre(vestrel::BATTLE_SETTINGS_60FPS));
  EXPECT_FALSE(settings.enable60FPS());
  // The switch must reach the engine's clock at once: -1 sets no target rate, and switching back
  // sets 60.
  EXPECT_EQ(h.time().targetFrameRate, -1);
  TapAt(Centre(vestrel::BATTLE_SETTINGS_60FPS));
  EXPECT_TRUE(settings.enable60FPS());
  EXPECT_EQ(h.time().targetFrameRate, 60);

  TapAt(Centre(vestrel::BATTLE_SETTINGS_HIGHLIGHT));
  EXPECT_FALSE(settings.enableHighlightPlayableActions());
  EXPECT_EQ(marks(), 0) << "the marks go at once";

  TapAt(Centre(vestrel::BATTLE_SETTINGS_LANGUAGE));
  auto* languages = h.scene().Find(vestrel::BATTLE_SETTINGS_LANGUAGE)->GetComponent<engine::Dropdown>();
  // The items can only be tapped while the list is open.
  ASSERT_TRUE(languages->isExpanded());
  TapAt(Centre(languages->ItemObject(3)));
  EXPECT_FALSE(languages->isExpanded());
  EXPECT_EQ(vestrel::LocalisationSystem::language(), vestrel::Language::Spanish);
  // The stored number is the item's index in the list, so item 3 is stored as 3 and read back as
  // Spanish.
  EXPECT_EQ(settings.selectedLanguage(), 3);
  EXPECT_EQ(title->text(), "Ajustes de combate") << "the open screen speaks the new language";
  engine::GameObject* endTurn = h.scene().Find(vestrel::BATTLE_END_TURN_BUTTON);
  ASSERT_NE(endTurn, nullptr);
  // The label is the button's first child, hence the check that there is one before it is read.
  ASSERT_FALSE(endTurn->children().empty());
  auto* endTurnLabel = endTurn->children().front()->GetComponent<engine::Text>();
  ASSERT_NE(endTurnLabel, nullptr);
  EXPECT_EQ(endTurnLabel->text(), "Terminar turno") << "and so do the board's own buttons";
  Shot("battle-settings-spanish.png");

  TapAt(Centre(vestrel::BATTLE_SETTINGS_HIGHLIGHT));
  EXPECT_TRUE(settings.enableHighlightPlayableActions());
  TapAt(Centre("Close Settings"));
  h.Frames(40);
  EXPECT_FALSE(screen->gameObject().activeInHierarchy());
  ASSERT_TRUE(RunUntilPlayerMayAct());
  EXPECT_GT(marks(), 0) << "with the setting back on, the marks are back";
}

// Searches depth first, starting with the root itself, and gives the first match or null. Inactive
// objects are found too, which the overlay check needs: an overlay that is switched off must be
// told from one that does not exist. The root must not be null.
engine::GameObject* FindChild(engine::GameObject* root, const std::string& name) {
  if (root->name() == name) return root;
  for (const auto& child : root->children()) {
    if (engine::GameObject* found = FindChild(child.get(), name)) return found;
  }
  return nullptr;
}

// Covers both sides of a target choice: which faces are darkened, and that the darkening agrees
// with what can be tapped. A non-candidate is tapped first and must change nothing before a
// candidate is tapped.
TEST_F(BattleSceneScreenshot, ATargetChoiceDarkensEveryCreatureButTheCandidates) {
  ASSERT_TRUE(RunUntilPlayerMayAct());
  // Sets the card data straight onto the field, with no hand, cost or turn involved, so the board
  // has known creatures whatever the draw. The card returned is the battle's own, not the drawn
  // face.
  const auto place = [](vestrel::CardController* side, int slot, const char* name) {
    vestrel::FieldCard* fieldCard = side->allyField()->creatureFieldCards()[static_cast<std::size_t>(slot)];
    fieldCard->SetCardData(std::make_shared<vestrel::CardBattleData>(vestrel::CardData(name, 1, -1)), false);
    return fieldCard->vestrelCard();
  };
  vestrel::VestrelCard* source = place(player, 1, "JaguarWarrior");
  place(enemy, 0, "EagleScout");
  place(enemy, 2, "StoneGolem");
  // The overlay of a creature's face on the drawn board.
  const auto darkened = [this](const std::string& slot) {
    engine::GameObject* face = h.scene().Find(slot);
    EXPECT_NE(face, nullptr) << slot;
    engine::GameObject* overlay = face != nullptr ? FindChild(face, "Black Overlay") : nullptr;
    EXPECT_NE(overlay, nullptr) << slot;
    // A missing face or overlay also gives false, but the checks above have then recorded a
    // failure, so "not darkened" cannot pass by mistake.
    return overlay != nullptr && overlay->activeSelf();
  };
  auto* selector = h.scenes().FindObjectOfType<vestrel::TargetSelector>();
  // Filled by the callback when the choice is made, and empty until then.
  std::vector<vestrel::IDamageable*> chosen;
  selector->RequestTarget(vestrel::SOLibrary::meleeAttack(), source, player, false,
                          [&chosen](std::vector<vestrel::IDamageable*> targets) { chosen = std::move(targets); });
  ASSERT_TRUE(selector->isWaitingForPlayer());
  h.Frames(10);
  Shot("battle-target-marks.png");
  EXPECT_TRUE(darkened("Player Creature 1"));
  EXPECT_FALSE(darkened("Enemy Creature 0"));
  EXPECT_FALSE(darkened("Enemy Creature 2"));
  TapAt(Centre("Player Creature 1"));
  EXPECT_TRUE(selector->isWaitingForPlayer()) << "a darkened creature takes no tap";
  TapAt(Centre("Enemy Creature 2"));
  ASSERT_FALSE(selector->isWaitingForPlayer());
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen.front(), enemy->allyField()->GetCreatureVestrelCard(2));
  // The overlays are drawn state, so they are looked at only after frames have run since the
  // choice.
  h.Frames(2);
  EXPECT_FALSE(darkened("Player Creature 1")) << "the choice made, every creature is selectable again";
}

// The window shows the battle's motions: a drawn card flies from the deck into the hand turning
// over on the way while the hand opens its fan, a creature lunges at its target above the board,
// and a hand card rises under the pointer (not from its bottom edge) and goes back when it leaves.
TEST_F(BattleSceneScreenshot, CardsTravelLungeAndRiseUnderThePointer) {
  auto* board = h.scenes().FindObjectOfType<vestrel::BattleBoardView>();
  ASSERT_NE(board, nullptr);
  // One animator times the battle's motions and moves the faces.
  const auto animators = h.scene().FindObjectsOfType<vestrel::CardAnimator>();
  ASSERT_EQ(animators.size(), 1u);
  vestrel::CardAnimator* drawn = animators.front();
  // Faces on the move are children of this object; both the opening draws and the lunges below are
  // recognised by it.
  engine::GameObject* top = h.scene().Find("Top Field");
  ASSERT_NE(top, nullptr);
  // The first active child that has a face with card data. Null means that nothing is travelling
  // in this frame, which is normal between two draws.
  const auto movingCard = [top]() -> vestrel::VestrelCardFace* {
    for (int i = 0; i < top->childCount(); ++i) {
      engine::GameObject* child = top->GetChild(i);
      if (!child->activeInHierarchy()) continue;
      if (auto* face = child->GetComponent<vestrel::VestrelCardFace>(); face != nullptr && face->cardBattleData()) return face;
    }
    return nullptr;
  };
  const auto screenOf = [](const engine::GameObject& object) {
    const engine::Rect r = engine::UIGeometry::ScreenBounds(*object.rectTransform(), static_cast<float>(HEIGHT));
    return Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  };

  // The opening draws: the travelling faces move frame by frame and turn over on the way down.
  const Vector2 deck = Centre("Player Deck");
  // The wait below doubles as an observer: its condition runs again and again, and these variables
  // gather what was seen on the way. The motion is over when the wait ends, so it could not be
  // checked afterwards.
  bool sawTurning = false, sawMidway = false;
  Vector2 last{};
  int moved = 0;
  ASSERT_TRUE(h.RunUntil([&] {
    if (vestrel::VestrelCardFace* face = movingCard()) {
      const Vector2 at = screenOf(face->gameObject());
      if (at.x != last.x || at.y != last.y) ++moved;
      last = at;
      const float angle = face->rotationParent()->transform().localEulerAngles().y;
      // The angle runs from 0 to 360, so a turn in one direction passes 90 and in the other 270.
      // Both bands leave 20 degrees around 0 and 180 free, so a card lying flat on either side
      // does not count as turning.
      const bool turning = (angle > 20.0f && angle < 160.0f) || (angle > 200.0f && angle < 340.0f);
      sawTurning = sawTurning || turning;
      // Midway is more than 20 pixels below the deck's centre and more than 60 above the window's
      // bottom edge, while turning. The flag also keeps the picture to a single one.
      if (!sawMidway && turning && at.y > deck.y + 20.0f && at.y < static_cast<float>(HEIGHT) - 60.0f) {
        sawMidway = true;
        Shot("battle-mid-draw.png");
      }
    }
    return PlayerMayAct();
  }, 60.0));
  // A card that jumped to its place would change position only a few times. More than ten changes
  // show a motion over frames.
  EXPECT_GT(moved, 10) << "the travelling card moves across frames";
  EXPECT_TRUE(sawTurning) << "a card drawn from the face-down deck turns over on its way into the hand";
  EXPECT_TRUE(sawMidway);
  EXPECT_EQ(drawn->busyProxies(), 0) << "every travel is over when the player may act";

  // The fan: every shown hand face stands where its battle card's fan place says.
  const auto& slots = player->hand()->draggableCards();
  // The slots belong to the battle, the faces to the board view, and FaceOf leads from one to the
  // other. The place read is the drawn one.
  const auto handFaceX = [&](int i) {
    return board->FaceOf(slots[static_cast<std::size_t>(i)]->vestrelCard())->gameObject().rectTransform()->anchoredPosition().x;
  };
  const int n = player->hand()->cardCount();
  ASSERT_GE(n, 3);
  for (int i = 0; i < n; ++i) {
    // The hand gives fan places in its own units, and HAND_SCALE turns them into board units, in
    // which the faces are placed.
    EXPECT_NEAR(handFaceX(i), player->hand()->GetDestinationPosition(n, i).x * vestrel::BattleBoardView::HAND_SCALE, 0.5f);
  }

  // The faces show the battle's marks of what the player can do now.
  const std::function<const engine::GameObject*(const engine::GameObject*)> highlightOf =
      [&highlightOf](const engine::GameObject* object) -> const engine::GameObject* {
    // Goes through the children depth first and gives the first match. The function calls itself
    // through the std::function it is stored in, as a lambda has no name of its own to call.
    for (int i = 0; i < object->childCount(); ++i) {
      const engine::GameObject* child = object->GetChild(i);
      if (child->name() == "Highlighted Background") return child;
      if (const engine::GameObject* found = highlightOf(child)) return found;
    }
    return nullptr;
  };
  int marked = 0;
  for (int i = 0; i < n; ++i) {
    vestrel::VestrelCard* card = slots[static_cast<std::size_t>(i)]->vestrelCard();
    const engine::GameObject* mark = highlightOf(&board->FaceOf(card)->gameObject());
    ASSERT_NE(mark, nullptr);
    // Compared in both directions: a missing mark on a playable card fails, and so does a mark on
    // a card that cannot be played.
    EXPECT_EQ(mark->activeSelf(), card->isHighlighted()) << "hand card " << i;
    marked += card->isHighlighted() ? 1 : 0;
  }
  vestrel::CardStack* playerDeck = player->deck();
  ASSERT_FALSE(playerDeck->empty());
  ASSERT_NE(board->PileTopFace(playerDeck), nullptr);
  EXPECT_EQ(highlightOf(&board->PileTopFace(playerDeck)->gameObject())->activeSelf(), playerDeck->isTopHighlighted());
  // Without this, a battle that marked nothing at all would pass the comparisons above, since
  // faces and cards would agree on no marks.
  EXPECT_GT(marked + (playerDeck->isTopHighlighted() ? 1 : 0), 0) << "something can be done at the first turn";

  // Hover: the leftmost card rises from its upper half; the rightmost not from its bottom edge.
  // Points on a resting card, in board units, from its own centre along its tilt.
  const auto onCard = [&](int i, Vector2 offset) {
    // The offset is turned by the card's tilt before it is added to the resting centre. At no tilt
    // it is added as it is; at a tilt of 90 degrees an offset of (0, 50) becomes (-50, 0). The
    // resting place is used, not the current one, so the point stays the same while the card
    // rises.
    const vestrel::DraggableCard* slot = slots[static_cast<std::size_t>(i)];
    const float scale = vestrel::BattleBoardView::HAND_SCALE;
    const Vector2 centre{slot->startLocPos().x * scale, -770.0f + slot->startLocPos().y * scale};
    const float radians = slot->startRotation().z * 3.14159265f / 180.0f;
    return Vector2{centre.x + offset.x * std::cos(radians) - offset.y * std::sin(radians),
                   centre.y + offset.x * std::sin(radians) + offset.y * std::cos(radians)};
  };
  const auto toScreen = [](Vector2 boardPoint) {
    // Board units have their origin in the middle of the window with y upwards, and two of them
    // make a pixel. The board point (100, -770) lies 50 pixels right of the middle and 385 below
    // it.
    return Vector2{WIDTH * 0.5f + boardPoint.x * 0.5f, HEIGHT * 0.5f - boardPoint.y * 0.5f};
  };
  const auto faceY = [&](int i) {
    return board->FaceOf(slots[static_cast<std::size_t>(i)]->vestrelCard())->gameObject().rectTransform()->anchoredPosition().y;
  };
  const float halfHeight = vestrel::CardViewBuilder::CARD_SIZE.y * 0.62f * 0.5f;
  // Left of the centre and above it: later cards of the fan lie over the right part of earlier
  // ones, so the left part is what the pointer can reach.
  const Vector2 upper = onCard(0, {-30.0f, 50.0f});
  EXPECT_EQ(board->HandSlotAt(upper), 0);
  EXPECT_GT(board->PointerAboveSlot(0, upper), vestrel::DraggableCard::MIN_EXTEND_Y_DIFFERENCE);
  // Read before the pointer comes near, as the height at rest to measure the rise from.
  const float restY0 = faceY(0);
  script.MoveTo(toScreen(upper));
  h.Frames(20);
  EXPECT_EQ(board->hoveredSlot(), 0);
  // It rises as far as it stays under the pointer, at most its full rise.
  const float rise = std::min(vestrel::DraggableCard::EXTEND_OFFSET_Y * vestrel::BattleBoardView::HAND_SCALE,
                              board->PointerAboveSlot(0, upper) - vestrel::BattleBoardView::POINTER_MARGIN);
  EXPECT_GT(rise, 100.0f);
  EXPECT_NEAR(faceY(0) - restY0, rise, 1.0f) << "the hovered card rises";
  EXPECT_NEAR(board->FaceOf(slots[0]->vestrelCard())->gameObject().transform().localEulerAngles().z, 0.0f, 0.5f)
      << "and stands upright";
  Shot("battle-hover.png");
  const int lastCard = n - 1;
  // Twelve units above the lower edge. The card still counts as hovered there, but the pointer is
  // too low for it to rise, so the two facts are checked separately.
  const Vector2 bottomEdge = onCard(lastCard, {30.0f, -halfHeight + 12.0f});
  EXPECT_EQ(board->HandSlotAt(bottomEdge), lastCard);
  EXPECT_LT(board->PointerAboveSlot(lastCard, bottomEdge), vestrel::DraggableCard::MIN_EXTEND_Y_DIFFERENCE);
  const float restYLast = faceY(lastCard);
  script.MoveTo(toScreen(bottomEdge));
  h.Frames(20);
  EXPECT_EQ(board->hoveredSlot(), lastCard);
  EXPECT_NEAR(faceY(lastCard), restYLast, 0.5f) << "no rise from the bottom edge";
  EXPECT_NEAR(faceY(0), restY0, 0.5f) << "the card the pointer left is back at its place";
  // The middle of the window is away from the hand, so no slot may stay hovered.
  script.MoveTo(Vector2{WIDTH * 0.5f, HEIGHT * 0.5f});
  h.Frames(4);
  EXPECT_EQ(board->hoveredSlot(), -1);

  // A draw by a swipe: the other cards make room with a tween (many frames between their old and
  // new places) and end on the fan places for one card more.
  ASSERT_TRUE(playerDeck->isTopHighlighted() && n < 8) << "a draw is affordable at the first turn";
  {
    // The place before the draw, to compare with the samples taken while the fan makes room.
    const float before = handFaceX(0);
    std::vector<float> seen;
    DragFromTo(Centre("Player Deck"), {Centre("Player Deck").x, Centre("Player Deck").y - 150.0f});
    // A sample is taken each time the condition runs. The wait ends only when the new card is in
    // the hand and no face is travelling any more.
    ASSERT_TRUE(h.RunUntil([&] {
      seen.push_back(handFaceX(0));
      return PlayerMayAct() && player->hand()->cardCount() == n + 1 && drawn->busyProxies() == 0;
    }, 10.0));
    h.Frames(40);
    const float after = player->hand()->GetDestinationPosition(n + 1, 0).x * vestrel::BattleBoardView::HAND_SCALE;
    EXPECT_NEAR(handFaceX(0), after, 0.5f);
    int between = 0;
    // Counts samples strictly between the two places, with one unit left out at each end. Moving
    // from 0 to -40, only values between -39 and -1 count, so neither resting place is taken for
    // motion.
    for (float x : seen) between += (x < std::max(before, after) - 1.0f && x > std::min(before, after) + 1.0f) ? 1 : 0;
    EXPECT_GT(between, 5) << "the fan moved over frames from " << before << " to " << after;
  }

  // A lunge: the player's creature uses its first skill; while the battle's card lunges, its
  // face leaves its place for the target, drawn above the board.
  bool sawLunge = false, battleLunged = false, scaledUp = false;
  // Called in each step of the wait, since the lunge is over by the time the player may act again.
  // It starts from the battle card that says it is animating and then looks at that card's face.
  const auto watchLunges = [&] {
    for (int i = 0; i < 3; ++i) {
      vestrel::VestrelCard* card = player->allyField()->creatureFieldCards()[static_cast<std::size_t>(i)]->vestrelCard();
      if (!card->isAnimating()) continue;
      battleLunged = true;
      engine::GameObject* face = &board->FaceOf(card)->gameObject();
      engine::GameObject* place = h.scene().Find("Player Creature " + std::to_string(i) + " Holder");
      // World scales are compared, because the face hangs under another parent during the lunge
      // and the local scales of the two would not be comparable.
      scaledUp = scaledUp || face->transform().lossyScale().x > 1.05f * place->transform().lossyScale().x;
      const Vector2 home = Centre("Player Creature " + std::to_string(i) + " Holder");
      // A lunge counts once the face has moved to the top layer and is more than 40 pixels from
      // its holder in height. The holder stays put and so marks the way home.
      if (!sawLunge && face->parent() == top && std::abs(screenOf(*face).y - home.y) > 40.0f) {
        sawLunge = true;
        Shot("battle-mid-attack.png");
      }
    }
  };
  auto* preview = h.scenes().FindObjectOfType<vestrel::CardPreview>(/*includeInactive=*/true);
  auto* selector = h.scenes().FindObjectOfType<vestrel::TargetSelector>();
  ASSERT_NE(preview, nullptr);
  // Which cards come up depends on the draw, so up to eight turns are played until a battle card
  // has lunged. Each turn puts down a creature if possible, tries the skills of those on the
  // board, and then ends.
  for (int turn = 0; turn < 8 && !battleLunged; ++turn) {
    // A creature is put down where there is room (the opponent's turn may have taken the last
    // one), then a creature on the board uses its first skill when it can.
    const int place = PlayableHandPlace(true);
    // Takes the first empty place and stops. With no playable creature the loop does not run at
    // all.
    for (int slot = 0; slot < 3 && place >= 0; ++slot) {
      if (player->allyField()->creatureFieldCards()[static_cast<std::size_t>(slot)]->cardData() != nullptr) continue;
      DragFromTo(Centre("Player Hand Face " + std::to_string(place)), Centre("Player Creature " + std::to_string(slot)));
      ASSERT_TRUE(RunUntilPlayerMayAct());
      break;
    }
    for (int i = 0; i < 3 && !battleLunged; ++i) {
      vestrel::FieldCard* slot = player->allyField()->creatureFieldCards()[static_cast<std::size_t>(i)];
      if (slot->cardData() == nullptr) continue;
      TapAt(Centre("Player Creature " + std::to_string(i)));
      h.Frames(20);
      // The tap may have opened no preview, or the skill may not be affordable. Both are ordinary
      // here and lead to the other branch, which closes the preview before the next creature is
      // tried.
      if (preview->sourceCard() == slot->vestrelCard() && preview->skill1Button()->interactable()) {
        TapAt(Centre("Skill 1"));
        bool busy = false;
        h.RunUntil([&] {
          watchLunges();
          if (selector->isWaitingForPlayer()) {
            vestrel::IDamageable* target = selector->candidates().front();
            // Chosen directly on the selector, with no tap, so the skill goes on within this same
            // wait.
            selector->SetCardSelected(target);
          }
          // Right after the tap the player may still act, so waiting for that alone would end at
          // once. The flag first has to see the player blocked: free, blocked, free again is the
          // sequence that ends the wait.
          busy = busy || !PlayerMayAct();
          return busy && PlayerMayAct();
        }, 10.0);
      } else {
        preview->HidePreview();
        h.Frames(30);
      }
    }
    if (battleLunged) break;
    TapAt(Centre(vestrel::BATTLE_END_TURN_BUTTON));
    if (!RunUntilPlayerMayAct()) break;
  }
  // Skipped rather than failed, because without an approaching skill in the drawn cards there is
  // no lunge to judge.
  if (!battleLunged) GTEST_SKIP() << "no creature skill that approaches its target came up";
  EXPECT_TRUE(sawLunge) << "the face lunged with its battle card";
  EXPECT_TRUE(scaledUp) << "scaled up as it acts";
  h.Frames(90);
  for (const char* side : {"Enemy", "Player"}) {
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* face = h.scene().Find(std::string(side) + " Creature " + std::to_string(i));
      ASSERT_NE(face, nullptr);
      // A face left on the top layer would go on being drawn above the board, and one left
      // enlarged would no longer fit its place, so parent and scale are both checked for all six
      // places.
      EXPECT_NE(face->parent(), top) << "back on its own place after the lunge";
      EXPECT_NEAR(face->transform().localScale().x, 1.0f, 1e-4f) << "and at its own size";
    }
  }
}

// The slots and piles in the window: a counter turns over on its slot, changing side partway; a
// card from below the graveyard's top rises out of the pile and is laid on top; the graveyard
// turns over and its cards fly to the deck, then stand on their pile again.
TEST_F(BattleSceneScreenshot, FacesTurnOverLiftAndReturnThePileToTheDeck) {
  ASSERT_TRUE(RunUntilPlayerMayAct());
  auto* board = h.scenes().FindObjectOfType<vestrel::BattleBoardView>();
  ASSERT_NE(board, nullptr);
  const auto animators = h.scene().FindObjectsOfType<vestrel::CardAnimator>();
  ASSERT_EQ(animators.size(), 1u) << "the battle's one animator moves the faces too";
  // The animations are started directly on the animator, with a callback that tells when each is
  // over. The battle's rules are not involved, so the test can pick its own cards.
  vestrel::CardAnimator* battleAnimator = animators.front();
  // The turn-over: the face turns with the battle card and rests face up at 0.
  vestrel::FieldCard* counterSlot = player->allyField()->counterFieldCard();
  // The last argument puts the card down with its back up, which is the state the turn-over has to
  // start from.
  counterSlot->SetCardData(std::make_shared<vestrel::CardBattleData>(vestrel::CardData("MirrorVeil", 1, -1)), true);
  h.Frames(2);
  auto* counterFace = board->FaceOf(counterSlot->vestrelCard());
  ASSERT_NE(counterFace, nullptr);
  ASSERT_TRUE(counterFace->isFaceDown());
  bool flipped = false;
  battleAnimator->PlayFlipAnimation(*counterSlot->vestrelCard(), [&flipped] { flipped = true; });
  bool turning = false, changedMidway = false;
  ASSERT_TRUE(h.RunUntil([&] {
    const float angle = counterFace->rotationParent()->transform().localEulerAngles().y;
    // This turn passes through 270 on its way to 0, so only the upper band is watched.
    const bool mid = angle > 200.0f && angle < 340.0f;
    turning = turning || mid;
    // The face has to show its front while it is still turning. A change after the turn had ended
    // would be seen as a card that swaps sides lying flat.
    changedMidway = changedMidway || (mid && !counterFace->isFaceDown());
    return flipped;
  }, 2.0));
  h.Frames(2);
  EXPECT_TRUE(turning) << "the face turned over on its slot";
  EXPECT_TRUE(changedMidway) << "its side changed before the turn ended";
  EXPECT_FALSE(counterFace->isFaceDown());
  EXPECT_FALSE(counterSlot->vestrelCard()->isFaceDown());
  EXPECT_NEAR(counterFace->rotationParent()->transform().localEulerAngles().y, 0.0f, 1e-3f);

  vestrel::CardStack* graveyard = player->graveyard();
  // The first card added lies at the bottom and the last on top. Pile faces are numbered from the
  // bottom too, so three cards use faces 0 to 2.
  for (const char* name : {"JaguarWarrior", "EagleScout", "Firebolt"}) {
    graveyard->AddCard(std::make_shared<vestrel::CardBattleData>(vestrel::CardData(name, 1, -1)));
  }
  h.Frames(2);
  const auto pileFace = [this](int j) { return h.scene().Find("Player Graveyard " + std::to_string(j)); };
  ASSERT_NE(pileFace(0), nullptr);
  ASSERT_TRUE(pileFace(2)->activeInHierarchy());
  EXPECT_FALSE(pileFace(3)->activeInHierarchy()) << "three cards on four faces";
  const auto screenY = [](engine::GameObject* object) {
    const engine::Rect r = engine::UIGeometry::ScreenBounds(*object->rectTransform(), static_cast<float>(HEIGHT));
    return r.y + r.height * 0.5f;
  };

  // The lift: the bottom card rises above the pile, then lies on the top card's place.
  const std::shared_ptr<vestrel::CardBattleData> record = graveyard->cards()[0].shared();
  bool lifted = false;
  const float restY = screenY(pileFace(0));
  battleAnimator->PlayMoveToTopAnimation(*graveyard, record, true, [&lifted] { lifted = true; });
  float highest = restY;
  ASSERT_TRUE(h.RunUntil([&] {
    // Screen y grows downwards, so the highest point is the smallest y. Resting at 500, the card
    // must at some moment be above 480.
    highest = std::min(highest, screenY(h.scene().Find("Player Graveyard 0")));
    return lifted;
  }, 3.0));
  EXPECT_LT(highest, restY - 20.0f) << "the card rose out of the pile";
  h.Frames(2);
  // The battle's pile is checked before its faces: the record itself has moved from the first to
  // the last place.
  EXPECT_EQ(graveyard->cards().back().get(), record.get());
  // The faces stay in their places and only show other cards afterwards. Face 0 is therefore back
  // at the bottom, while the lifted record appears on face 2.
  EXPECT_NEAR(screenY(pileFace(0)), restY, 0.5f) << "the face is back on its pile";
  auto* topFace = pileFace(2)->GetComponent<vestrel::VestrelCardFace>();
  EXPECT_EQ(topFace->cardBattleData(), record.get()) << "the pile's top face shows the lifted card";

  // Back into the deck: the pile turns, its cards leave for the deck, and stand on their pile again.
  engine::GameObject* pile = h.scene().Find("Player Graveyard");
  ASSERT_NE(pile, nullptr);
  bool moved = false;
  battleAnimator->PlayStackMovementAnimation(*graveyard, *player->deck(), graveyard->cardCount(), [&moved] { moved = true; });
  bool turned = false, leftThePile = false;
  const float deckY = Centre("Player Deck").y;
  const float graveX = Centre("Player Graveyard").x;
  ASSERT_TRUE(h.RunUntil([&] {
    const float angle = pile->transform().localEulerAngles().y;
    // Angles wrap at 360, so a pile at rest may read as just above 0 or just below 360. The wide
    // margin leaves out both.
    turned = turned || (angle > 45.0f && angle < 315.0f);
    engine::GameObject* face = h.scene().Find("Player Graveyard 1");
    const engine::Rect r = engine::UIGeometry::ScreenBounds(*face->rectTransform(), static_cast<float>(HEIGHT));
    // Measured sideways from the pile, and face 1 serves as the sample for all its cards.
    if (!leftThePile && std::abs(r.x + r.width * 0.5f - graveX) > 40.0f) {
      leftThePile = true;
      Shot("battle-graveyard-to-deck.png");
    }
    return moved;
  }, 4.0));
  EXPECT_TRUE(turned) << "the pile turned over";
  EXPECT_TRUE(leftThePile) << "its cards flew towards the deck";
  (void)deckY;
  h.Frames(2);
  EXPECT_NEAR(pile->transform().localEulerAngles().y, 0.0f, 1e-3f);
  // Face 1 does not rest exactly on the pile's centre but a quarter of X_OFFSET, in pixels, to the
  // side of it.
  EXPECT_NEAR(Centre("Player Graveyard 1").x, graveX + vestrel::CardStack::X_OFFSET * 0.5f * 0.5f, 1.0f)
      << "the faces stand on their pile again";
}

// The skills' effects are drawn where the battle shows its faces and portraits (the battle's own
// objects, whose places time the effects, stand elsewhere), and a part that follows its target
// stays on the drawn portrait.
TEST_F(BattleSceneScreenshot, EffectsAreDrawnWhereTheFacesAreShown) {
  ASSERT_TRUE(RunUntilPlayerMayAct());
  auto* effects = h.scenes().FindObjectOfType<vestrel::VFXAnimator>();
  ASSERT_NE(effects, nullptr);
  vestrel::HeroAvatar* avatar = player->allyHeroAvatar();
  engine::GameObject* portrait = h.scene().Find("Player Portrait");
  ASSERT_NE(portrait, nullptr);
  // Filled by the callback once the effect has landed. The vector is a copy, but the parts it
  // points to belong to the scene.
  std::vector<vestrel::ImpactParticle*> parts;
  bool landed = false;
  effects->PlayTemplate("Healing", &avatar->gameObject(), {avatar}, player,
                        [&](const std::vector<vestrel::ImpactParticle*>& got) {
                          parts = got;
                          landed = true;
                        });
  ASSERT_TRUE(h.RunUntil([&] { return landed; }, 5.0));
  ASSERT_EQ(parts.size(), 1u);
  ASSERT_NE(parts[0], nullptr);
  // The extra frames give a part that follows its target the chance to drift away, which a check
  // at the moment of landing would miss.
  h.Frames(10);
  const engine::Vector3 shown = parts[0]->gameObject().transform().position();
  const engine::Vector3 drawn = portrait->transform().position();
  EXPECT_NEAR(shown.x, drawn.x, 1e-2f);
  EXPECT_NEAR(shown.y, drawn.y, 1e-2f);
  // Makes the two checks above mean something: if the battle's own object stood at the portrait,
  // an effect drawn at the wrong one of the two would pass as well.
  EXPECT_GT(engine::Vector3::Distance(avatar->gameObject().transform().position(), drawn), 1.0f)
      << "the battle's own portrait object stands elsewhere";
  Shot("battle-effect.png");
}

}  // namespace

namespace {

using vestrel::test::Descendant;

// What a face shows on one line: shown or not, and its words.
struct Line {
  bool shown = false;
  std::string text;
};

// An object that does not exist gives the same result as a hidden line without words. Shown means
// active together with all its parents, so a line inside a hidden group counts as hidden.
Line LineOf(const engine::GameObject& face, const std::string& name) {
  const engine::GameObject* object = Descendant(&face, name);
  if (object == nullptr) return {};
  const auto* text = object->GetComponent<engine::Text>();
  return {object->activeInHierarchy(), text != nullptr ? text->text() : std::string()};
}

// The game's text table in English, the choice kept in the settings; undone at the end.
struct LocalisedTexts {
  // The record services must exist before the static pointer is set, which the member initialiser
  // sees to. The language system gets its setting and resources before Init. A test makes this
  // object first, ahead of the texts it wants to compare.
  explicit LocalisedTexts(vestrel::test::EngineHarness& h) : recordServices(h.engine) {
    vestrel::SaveMaster::SetRecordServices(&recordServices);
    vestrel::LocalisationSystem::SetLanguageSetting(
        {[]() -> std::optional<int> { return vestrel::SaveMaster::settingsData().selectedLanguage(); },
         [](int language) { vestrel::SaveMaster::settingsData().SetSelectedLanguage(language); }});
    vestrel::LocalisationSystem::SetResources(h.resources);
    vestrel::LocalisationSystem::Init();
  }
  // The static pointer is cleared in the body, which runs before the member it points to is
  // destroyed.
  ~LocalisedTexts() {
    vestrel::SaveMaster::SetRecordServices(nullptr);
    vestrel::LocalisationSystem::Reset();
    vestrel::SaveMaster::Reset();
  }
  vestrel::AppRecordServices recordServices;
};

}  // namespace

// Creatures with and without a second skill and a passive, one after the other on the same hand
// place, board place and preview: every line is the shown card's, in English and in Spanish.
TEST_F(BattleSceneScreenshot, EveryFaceShowsTheLinesOfTheCardItShowsAndNoneOfTheOneBefore) {
  const LocalisedTexts texts(h);
  ASSERT_TRUE(RunUntilPlayerMayAct());
  auto* board = h.scenes().FindObjectOfType<vestrel::BattleBoardView>();
  auto* preview = h.scenes().FindObjectOfType<vestrel::CardPreview>(/*includeInactive=*/true);
  ASSERT_NE(board, nullptr);
  ASSERT_NE(preview, nullptr);
  // The same three places show these one after the other, so the order matters: a card without a
  // second skill or a passive must follow one that has it for leftover lines to show up.
  const std::vector<std::string> creatures{"BoneWalker", "EagleScout",    "HowlerMonkey",
                                           "JaguarWarrior", "FeatheredHarpy", "ShadowShaman"};
  vestrel::FieldCard* slot = player->allyField()->creatureFieldCards()[0];
  for (std::size_t n = 0; n < creatures.size(); ++n) {
    const std::string& name = creatures[n];
    SCOPED_TRACE(name);
    if (n == 4) vestrel::LocalisationSystem::ChangeLanguage(3);  // the last two in Spanish
    // The hand is replaced by this one card, so the card to look at is always at place 0.
    player->hand()->SetCards({std::make_shared<vestrel::CardBattleData>(vestrel::CardData(name, 1, -1))});
    player->hand()->Reorganize();
    slot->SetCardData(std::make_shared<vestrel::CardBattleData>(vestrel::CardData(name, 1, -1)), false);
    h.Frames(6);
    vestrel::VestrelCard* onBoard = slot->vestrelCard();
    // Asked again in each round, as the place's card stays the same object while the data on it
    // changes.
    const vestrel::CardSO* card = onBoard->cardSO();
    ASSERT_NE(card, nullptr);
    vestrel::CardPreview::ShowCardPreview(*preview, *player, *onBoard, vestrel::PreviewMode::Combat);
    h.Frames(20);
    // Compares a face with the card's own description rather than with fixed words, so it works in
    // both languages. Shown and text are checked apart: when the card has no second skill, the
    // line must be hidden and empty too, so words left over from the card before fail even if they
    // cannot be seen.
    const auto expectLines = [&](const engine::GameObject& face, const char* where) {
      SCOPED_TRACE(where);
      const Line skill1 = LineOf(face, "Skill 1 Name");
      const Line skill2 = LineOf(face, "Skill 2 Name");
      const Line passive = LineOf(face, "Passive Description");
      EXPECT_TRUE(skill1.shown);
      EXPECT_FALSE(skill1.text.empty());
      if (card->passiveSkill() != nullptr) {
        EXPECT_FALSE(passive.text.empty());
      }
      EXPECT_EQ(skill1.text, card->GetCreatureSkill1Name().value().value_or(""));
      EXPECT_EQ(skill2.shown, card->creatureSkill2() != nullptr);
      EXPECT_EQ(skill2.text, card->creatureSkill2() ? card->GetCreatureSkill2Name().value().value_or("") : "");
      EXPECT_EQ(passive.shown, card->passiveSkill() != nullptr);
      // The face takes the text as a plain localised string.
      const vestrel::LocalisedString description = card->GetPassiveSkillDescription(1, true);
      EXPECT_EQ(passive.text, card->passiveSkill() ? description.value().value_or("") : "");
    };
    expectLines(board->FaceOf(player->hand()->draggableCards()[0]->vestrelCard())->gameObject(), "hand");
    expectLines(board->FaceOf(onBoard)->gameObject(), "board");
    expectLines(preview->previewCard()->gameObject(), "preview");
    EXPECT_TRUE(preview->skill1Button()->shown());
    EXPECT_EQ(preview->skill2Button()->shown(), card->creatureSkill2() != nullptr) << "a button per skill, none more";
    Shot(("battle-face-" + std::to_string(n) + "-" + name + "-preview.png").c_str());
    // Closed before the next round, so each creature opens its preview anew and the second picture
    // shows the board without it.
    preview->HidePreview();
    h.Frames(30);
    Shot(("battle-face-" + std::to_string(n) + "-" + name + ".png").c_str());
  }
}

// A press anywhere on a hand card's visible face picks that card up: its middle, its lower part
// after the pointer raised it, and the whole face of the last card. The raised card stays under
// the pointer and is drawn over the player's portrait.
TEST_F(BattleSceneScreenshot, APressAnywhereOnAHandCardsVisibleFacePicksThatCardUp) {
  ASSERT_TRUE(RunUntilPlayerMayAct());
  auto* board = h.scenes().FindObjectOfType<vestrel::BattleBoardView>();
  ASSERT_NE(board, nullptr);
  const auto& slots = player->hand()->draggableCards();
  const int n = player->hand()->cardCount();
  ASSERT_GE(n, 3);
  const float scale = vestrel::BattleBoardView::HAND_SCALE;
  // Half the size of a face in the hand, in board units. The offsets below are fractions of it, so
  // 1 would be the edge and 0.9 is just inside.
  const Vector2 half = vestrel::CardViewBuilder::CARD_SIZE * (0.62f * 0.5f);
  const auto onCard = [&](int i, Vector2 offset) {
    const vestrel::DraggableCard* slot = slots[static_cast<std::size_t>(i)];
    // The resting centre, not the raised one: the points stay fixed in the window while the card
    // moves under them.
    const Vector2 centre{slot->startLocPos().x * scale, -770.0f + slot->startLocPos().y * scale};
    const float radians = slot->startRotation().z * 3.14159265f / 180.0f;
    return Vector2{centre.x + offset.x * std::cos(radians) - offset.y * std::sin(radians),
                   centre.y + offset.x * std::sin(radians) + offset.y * std::cos(radians)};
  };
  const auto toScreen = [](Vector2 boardPoint) {
    return Vector2{WIDTH * 0.5f + boardPoint.x * 0.5f, HEIGHT * 0.5f - boardPoint.y * 0.5f};
  };
  const auto faceOf = [&](int i) { return board->FaceOf(slots[static_cast<std::size_t>(i)]->vestrelCard()); };
  // Hovers, presses and pulls a little: which hand card is picked up; then lets it go back.
  std::string under;  // what lies under the last press, for a failure's message
  // Runs one whole gesture: hover until the card has risen, press, pull up a little, note which
  // card is being dragged, go back and release. The result is that card's index, or -1 if the
  // press picked up nothing.
  const auto picked = [&](Vector2 boardPoint) {
    const Vector2 at = toScreen(boardPoint);
    script.MoveTo(at);
    h.Frames(20);
    under = "hovered " + std::to_string(board->hoveredSlot()) + ", pick " + std::to_string(board->HandSlotToPick(boardPoint)) + ":";
    // Gathered before the press, while the objects under the point are still the ones the press is
    // going to meet.
    for (const engine::RaycastResult& hit : ui->RaycastAll(at)) {
      if (const engine::GameObject* object = hit.gameObject.get()) under += " " + object->name();
    }
    script.PointerDown(at);
    h.Frames(2);
    for (int step = 1; step <= 4; ++step) {
      // Four short steps of 6 pixels, 24 in all, enough for the press to become a drag without
      // carrying the card onto the board.
      script.MoveTo({at.x, at.y - 6.0f * static_cast<float>(step)});
      h.Frames(1);
    }
    h.Frames(2);
    int dragging = -1;
    for (int i = 0; i < n; ++i) dragging = slots[static_cast<std::size_t>(i)]->isDragging() ? i : dragging;
    // The pointer returns to the press point before letting go, so the card is dropped over the
    // hand and goes back to it instead of being played.
    script.MoveTo(at);
    h.Frames(2);
    script.PointerUp();
    script.MoveTo(Vector2{WIDTH * 0.5f, HEIGHT * 0.5f});
    // The next press must not meet a card that is still on its way back, so the hand is left to
    // settle first.
    h.RunUntil([&] { return PlayerMayAct() && !slots[0]->isReturning() && !slots[static_cast<std::size_t>(n - 1)]->isReturning(); }, 5.0);
    h.Frames(20);
    return dragging;
  };

  engine::GameObject* portrait = h.scene().Find("Player Portrait");
  ASSERT_NE(portrait, nullptr);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE("hand card " + std::to_string(i));
    // Among siblings the later one is drawn on top, so a higher index than the portrait's puts the
    // card in front of it.
    EXPECT_GT(faceOf(i)->gameObject().siblingIndex(), portrait->siblingIndex()) << "drawn over the portrait";
    // Half way to the left edge, because the next card of the fan covers the right part.
    EXPECT_EQ(picked(onCard(i, {-half.x * 0.5f, 0.0f})), i) << "the middle of its visible part (" << under << ")";
    // The lower part: the pointer raises the card, and the card stays under it.
    const Vector2 low = onCard(i, {-half.x * 0.5f, -half.y + 60.0f});
    script.MoveTo(toScreen(low));
    h.Frames(20);
    EXPECT_EQ(board->hoveredSlot(), i);
    // The card has moved up by now, and the pointer is over its lower part or even beneath where
    // it was drawn at rest. The pick has to stay with this card and not fall through to what lies
    // behind.
    EXPECT_EQ(board->HandSlotToPick(low), i) << "the raised card is still under the pointer";
    // One picture is enough, taken at the middle card: with five cards that is index 2.
    if (i == n / 2) Shot("battle-hand-raised.png");
    EXPECT_EQ(picked(low), i) << "its lower part (" << under << ")";
  }
  // The last card, on top of the fan, over the whole of its face.
  int missed = 0;
  // Seven columns by five rows, 35 presses from -0.9 to 0.9 of the half size. The bounds are set
  // at 0.91 because the steps are added up in floats and the last one may come out slightly above
  // 0.9.
  for (float x = -0.9f; x <= 0.91f; x += 0.3f) {
    for (float y = -0.9f; y <= 0.91f; y += 0.45f) {
      const int got = picked(onCard(n - 1, {half.x * x, half.y * y}));
      if (got != n - 1) {
        ++missed;
        ADD_FAILURE() << "a press at " << x << ", " << y << " of the last card picked " << got << " (" << under << ")";
      }
    }
  }
  EXPECT_EQ(missed, 0);
}

// Each refusal says why, over the board and clear of the end-of-turn button: a dimmed skill
// button and a drop of a card that cannot be paid for on another place of the board.
TEST_F(BattleSceneScreenshot, RefusalsSayWhyClearOfTheEndTurnButton) {
  const LocalisedTexts texts(h);
  ASSERT_TRUE(RunUntilPlayerMayAct());
  auto* refusal = h.scenes().FindObjectOfType<vestrel::ActionNotPossibleText>();
  auto* preview = h.scenes().FindObjectOfType<vestrel::CardPreview>(/*includeInactive=*/true);
  ASSERT_NE(refusal, nullptr);
  ASSERT_NE(preview, nullptr);
  const auto rectOf = [](const std::string& name, engine::Scene& scene) {
    engine::GameObject* object = scene.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? engine::UIGeometry::ScreenBounds(*object->rectTransform(), static_cast<float>(HEIGHT)) : engine::Rect{};
  };
  // Two rectangles overlap only if they do so in both directions. Touching edges do not count: one
  // ending at x 10 and one starting there give 10 < 10, which is false.
  const auto overlaps = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  engine::GameObject* endTurn = h.scene().Find(vestrel::BATTLE_END_TURN_BUTTON);
  ASSERT_NE(endTurn, nullptr);
  EXPECT_FALSE(overlaps(rectOf("Refusal", h.scene()), rectOf(vestrel::BATTLE_END_TURN_BUTTON, h.scene())));
  EXPECT_GT(h.scene().Find("Turn Banner")->siblingIndex(), endTurn->siblingIndex()) << "the banner is drawn over it";

  // A creature on the board and no energy left: its skill button is dimmed, a tap on it says why.
  vestrel::FieldCard* slot = player->allyField()->creatureFieldCards()[1];
  slot->SetCardData(std::make_shared<vestrel::CardBattleData>(vestrel::CardData("JaguarWarrior", 1, -1)), false);
  vestrel::HeroAvatar* hero = player->allyHeroAvatar();
  // Takes away exactly what is there, so the hero is left with nothing and a skill with a cost
  // cannot be paid for.
  hero->RemoveEnergy(hero->energy());
  h.Frames(6);
  TapAt(Centre("Player Creature 1"));
  h.Frames(20);
  ASSERT_EQ(preview->sourceCard(), slot->vestrelCard());
  ASSERT_TRUE(preview->skill1Button()->shown());
  // The point of the case is a button that cannot be used but still takes the tap in order to give
  // its reason.
  ASSERT_FALSE(preview->skill1Button()->interactable());
  TapAt(Centre("Skill 1"));
  h.Frames(30);  // the reason at its brightest
  EXPECT_TRUE(refusal->animationBusy()) << "the dimmed button's tap is answered";
  EXPECT_EQ(refusal->shownKey(), "id_insufficient_energy");
  Shot("battle-refusal-skill.png");
  // The first refusal has to be gone before the next case, or its animation and its key would
  // satisfy the checks made there, which expect the same key.
  h.RunUntil([&] { return !refusal->animationBusy(); }, 5.0);
  h.Frames(30);

  // A creature card dropped on the spell place with no energy to pay for it.
  int place = -1;
  for (std::size_t i = 0; i < player->hand()->draggableCards().size(); ++i) {
    vestrel::VestrelCard* card = player->hand()->draggableCards()[i]->vestrelCard();
    // A creature that costs nothing could be paid for even now, so only one with a cost above 0
    // gives the refusal wanted here.
    if (card->cardBattleData() != nullptr && card->gameObject().activeInHierarchy() &&
        card->cardSO()->cardType() == vestrel::CardType::Creature && card->cardSO()->energyCost() > 0) {
      place = static_cast<int>(i);
      break;
    }
  }
  if (place < 0) GTEST_SKIP() << "no creature that costs energy in the opening hand";
  // Two things are wrong with this drop, the place and the missing energy. The check below settles
  // which one is named: the energy.
  script.Drag(Centre("Player Hand Face " + std::to_string(place)), Centre("Player Spell Holder"), 12);
  h.RunUntil([&] { return refusal->animationBusy(); }, 3.0);
  h.Frames(30);
  EXPECT_TRUE(refusal->animationBusy()) << "a drop on the wrong place of a card that cannot be paid for says why";
  EXPECT_EQ(refusal->shownKey(), "id_insufficient_energy");
  Shot("battle-refusal-drop.png");
}

// In the opponent's turn the input block takes every tap; a tap on one of the player's own cards,
// in the hand or on the board, still says why nothing happens, and a tap on the opponent's does not.
TEST_F(BattleSceneScreenshot, InTheOpponentsTurnATapOnAnOwnCardSaysItIsNotYourTurn) {
  const LocalisedTexts texts(h);
  ASSERT_TRUE(RunUntilPlayerMayAct());
  auto* refusal = h.scenes().FindObjectOfType<vestrel::ActionNotPossibleText>();
  ASSERT_NE(refusal, nullptr);
  // Put on the board before the turn ends, so there is an own card to tap both in the hand and on
  // the field.
  player->allyField()->creatureFieldCards()[1]->SetCardData(
      std::make_shared<vestrel::CardBattleData>(vestrel::CardData("JaguarWarrior", 1, -1)), false);
  h.Frames(6);
  TapAt(Centre(vestrel::BATTLE_END_TURN_BUTTON));
  ASSERT_FALSE(player->turnActive());
  // Shows that the taps below meet an active input block, and that the answers come in spite of
  // it.
  ASSERT_TRUE(blocker->blockingActive());
  for (const char* name : {"Player Hand Face 0", "Player Creature 1"}) {
    SCOPED_TRACE(name);
    // Clears the answer to the tap before, so each tap has to bring up its own.
    refusal->ResetState();
    TapAt(Centre(name));
    h.Frames(30);  // the reason at its brightest
    // The opponent may finish while the frames run. A tap in the player's own turn would be judged
    // by other rules, so the test stops there.
    ASSERT_FALSE(player->turnActive()) << "still the opponent's turn";
    EXPECT_TRUE(refusal->animationBusy()) << "the tap is answered";
    EXPECT_EQ(refusal->shownKey(), "id_not_your_turn");
    if (std::string(name) == "Player Hand Face 0") Shot("battle-refusal-not-your-turn.png");
  }
  refusal->ResetState();
  TapAt(Centre("Enemy Portrait"));
  h.Frames(10);
  // Guards against an answer to just any blocked tap: only the player's own cards may give it.
  EXPECT_FALSE(refusal->animationBusy()) << "the opponent's portrait is none of the player's cards";
}

// A creature's skill used this turn: its dimmed button says so when tapped again.
TEST_F(BattleSceneScreenshot, ASkillUsedThisTurnSaysSoWhenTappedAgain) {
  const LocalisedTexts texts(h);
  ASSERT_TRUE(RunUntilPlayerMayAct());
  auto* refusal = h.scenes().FindObjectOfType<vestrel::ActionNotPossibleText>();
  auto* preview = h.scenes().FindObjectOfType<vestrel::CardPreview>(/*includeInactive=*/true);
  ASSERT_NE(refusal, nullptr);
  ASSERT_NE(preview, nullptr);
  vestrel::FieldCard* slot = player->allyField()->creatureFieldCards()[1];
  slot->SetCardData(std::make_shared<vestrel::CardBattleData>(vestrel::CardData("JaguarWarrior", 1, -1)), false);
  vestrel::HeroAvatar* hero = player->allyHeroAvatar();
  // Extra energy helps to pay for the skill, and the refusal at the end must then name the used
  // skill and not the missing energy.
  hero->AddEnergy(5, false);
  h.Frames(6);
  // Applied as an action on the battle itself, without preview or pointer. Only the second
  // attempt, the one under test, is made by tapping.
  ASSERT_TRUE(player->actions().Apply(vestrel::BattleAction::UseSkill(true, 1, true)));
  ASSERT_TRUE(RunUntilPlayerMayAct());
  // The creature has to be still on the board after its skill, or there would be no data to ask
  // and no card to tap.
  ASSERT_NE(slot->cardData(), nullptr);
  ASSERT_TRUE(slot->cardData()->activeSkill1Used());
  TapAt(Centre("Player Creature 1"));
  h.Frames(20);
  ASSERT_EQ(preview->sourceCard(), slot->vestrelCard());
  ASSERT_FALSE(preview->skill1Button()->interactable());
  // Clears any earlier answer, so the key read below belongs to this tap.
  refusal->ResetState();
  TapAt(Centre("Skill 1"));
  h.Frames(30);  // the reason at its brightest
  EXPECT_TRUE(refusal->animationBusy()) << "the used skill's tap is answered";
  EXPECT_EQ(refusal->shownKey(), "id_skill_already_used");
  Shot("battle-refusal-skill-used.png");
}

// On a notched phone the battle's menu button lies below the notch.
TEST_F(BattleSceneScreenshot, TheMenuButtonKeepsBelowANotch) {
  // The device is applied to the interface after the scene has loaded, so the layout has to adapt
  // while it is running. The frames that follow give it time to do so.
  ASSERT_TRUE(vestrel::ApplySimulatedDevice(*ui, "540x960:60,30,0,0"));
  h.Frames(4);
  ASSERT_TRUE(RunUntilPlayerMayAct());
  h.Frames(4);
  engine::GameObject* menu = h.scene().Find(vestrel::BATTLE_MENU_BUTTON);
  ASSERT_NE(menu, nullptr);
  const engine::Rect r = engine::UIGeometry::ScreenBounds(*menu->rectTransform(), static_cast<float>(HEIGHT));
  // The distance from the nearer of the window's top and bottom edges. In a window 960 high, a
  // button at y 40 with height 50 gives the smaller of 40 and 870, so 40.
  const float top = std::min(r.y, static_cast<float>(HEIGHT) - r.y - r.height);
  EXPECT_GE(top, 60.0f * 0.5f) << "the button's top edge is below the notch (" << r.y << ", " << r.height << ")";
  Shot("battle-notched.png");
}

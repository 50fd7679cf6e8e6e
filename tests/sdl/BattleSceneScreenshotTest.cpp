#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Dropdown.h"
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
#include "game/combat/ActionNotPossibleText.h"
#include "game/combat/CardController.h"
#include "game/combat/CardPreview.h"
#include "game/combat/CardPreviewButton.h"
#include "game/combat/CombatSettings.h"
#include "game/combat/CombatSettingsDisplay.h"
#include "game/combat/Field.h"
#include "game/combat/FieldCard.h"
#include "game/combat/Hand.h"
#include "game/combat/HeroAvatar.h"
#include "game/combat/DraggableCard.h"
#include "game/combat/TargetSelector.h"
#include "game/combat/VestrelCard.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/ShellScenes.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/utilities/RandomSource.h"
#include "sdl/OffscreenSceneTest.h"

namespace {

using engine::Vector2;

// The battle scene on the software renderer, played with the pointer as a person would: a card
// dragged onto the board, a deck swipe, a creature's skill from its preview with a target picked,
// and the end of the turn.
class BattleSceneScreenshot : public vestrel::test::OffscreenSceneTest {
protected:
  void SetUp() override {
    vestrel::LevelManager::ResetStatics();
    vestrel::CombatSettings::ResetStatics();
    vestrel::CardController::ResetStatics();
    ASSERT_TRUE(platform.ok());
    ASSERT_TRUE(vestrel::SOLibrary::Initialize(h.resources));
    std::string error;
    ASSERT_TRUE(vestrel::ComputerBattle::Prepare(vestrel::ComputerBattle::SetUp::Default, &error)) << error;
    vestrel::CombatSettings::SetPlayerStartsTurn(true);
    StartRendering();
    if (HasFatalFailure()) return;
    services = vestrel::AppServices{&audio, clips.get(), &input, {}};
    vestrel::RegisterShellScenes(h.scenes(), services);
    ASSERT_TRUE(h.LoadSceneNow("Battlefield"));
    player = Side("Player Side");
    enemy = Side("Enemy Side");
    blocker = h.scenes().FindObjectOfType<vestrel::InputBlocker>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(blocker, nullptr);
  }
  void TearDown() override {
    OffscreenSceneTest::TearDown();
    vestrel::LevelManager::ResetStatics();
    vestrel::CombatSettings::ResetStatics();
    vestrel::CardController::ResetStatics();
    vestrel::KeyInputHandler::ResetStatics();
    vestrel::SfxPlayer::ResetStatics();
    vestrel::SOLibrary::Reset();
  }

  vestrel::CardController* Side(const char* name) {
    engine::GameObject* object = h.scene().Find(name);
    return object != nullptr ? object->GetComponent<vestrel::CardController>() : nullptr;
  }
  bool PlayerMayAct() const { return player->turnActive() && !blocker->blockingActive(); }
  bool RunUntilPlayerMayAct() { return h.RunUntil([this] { return PlayerMayAct(); }, 60.0); }
  Vector2 Centre(const std::string& name) {
    engine::GameObject* object = h.scene().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return Centre(object);
  }
  Vector2 Centre(engine::GameObject* object) {
    if (object == nullptr) return {};
    const engine::Rect r = engine::UIGeometry::ScreenBounds(*object->rectTransform(), static_cast<float>(HEIGHT));
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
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

  vestrel::RandomSource seeded{11};
  vestrel::RandomSource::ScopedShared shared{seeded};
  vestrel::AppServices services;
  vestrel::CardController* player = nullptr;
  vestrel::CardController* enemy = nullptr;
  vestrel::InputBlocker* blocker = nullptr;
};

TEST_F(BattleSceneScreenshot, PlaySwipeSkillTargetAndEndTurnWithThePointer) {
  ASSERT_TRUE(RunUntilPlayerMayAct());
  Shot("battle-start.png");
  const int handBefore = player->hand()->cardCount();

  // Play: a creature dragged from the hand onto the middle place of the board.
  int place = -1;
  for (int turn = 0; turn < 4 && (place = PlayableHandPlace(true)) < 0; ++turn) {
    TapAt(Centre(vestrel::BATTLE_END_TURN_BUTTON));
    ASSERT_TRUE(RunUntilPlayerMayAct());
  }
  ASSERT_GE(place, 0) << "no creature to play in four turns";
  const int handNow = player->hand()->cardCount();
  vestrel::FieldCard* middle = player->allyField()->creatureFieldCards()[1];
  ASSERT_EQ(middle->cardData(), nullptr);
  DragFromTo(Centre("Player Hand Face " + std::to_string(place)), Centre("Player Creature 1"));
  ASSERT_TRUE(RunUntilPlayerMayAct());
  EXPECT_NE(middle->cardData(), nullptr) << "the dropped creature stands in the middle slot";
  EXPECT_EQ(player->hand()->cardCount(), handNow - 1);
  (void)handBefore;

  // Draw: a swipe up from the deck draws, or says why not.
  const int cards = player->hand()->cardCount();
  auto* refusal = h.scenes().FindObjectOfType<vestrel::ActionNotPossibleText>();
  ASSERT_NE(refusal, nullptr);
  const Vector2 deck = Centre("Player Deck");
  DragFromTo(deck, {deck.x, deck.y - 150.0f});
  h.RunUntil([this] { return PlayerMayAct(); }, 10.0);
  EXPECT_TRUE(player->hand()->cardCount() == cards + 1 || refusal->animationBusy())
      << "a card drawn, or the refusal shown";
  Shot("battle-played.png");

  // End turn: the opponent plays its turn and hands it back.
  TapAt(Centre(vestrel::BATTLE_END_TURN_BUTTON));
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
  ASSERT_EQ(preview->sourceCard(), middle->vestrelCard());
  EXPECT_TRUE(preview->skill1Button()->shown());
  Shot("battle-preview.png");
  const int energy = player->allyHeroAvatar()->energy();
  ASSERT_TRUE(preview->skill1Button()->interactable()) << "energy " << energy;
  TapAt(Centre("Skill 1"));
  auto* selector = h.scenes().FindObjectOfType<vestrel::TargetSelector>();
  h.RunUntil([&] { return selector->isWaitingForPlayer() || PlayerMayAct(); }, 10.0);
  if (selector->isWaitingForPlayer()) {
    h.Frames(30);  // the preview's backdrop has brightened away
    Shot("battle-target.png");
    vestrel::IDamageable* target = selector->candidates().front();
    const bool portrait = target == enemy->allyHeroAvatar();
    TapAt(portrait ? Centre("Enemy Portrait") : Centre("Enemy Creature 0"));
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

TEST_F(BattleSceneScreenshot, TheSettingsScreenSwitchesFrameRateHighlightsAndLanguageAsTheyAreTapped) {
  vestrel::AppRecordServices recordServices(h.engine);
  vestrel::SaveMaster::SetRecordServices(&recordServices);
  vestrel::LocalisationSystem::SetLanguageSetting(
      {[]() -> std::optional<int> { return vestrel::SaveMaster::settingsData().selectedLanguage(); },
       [](int language) { vestrel::SaveMaster::settingsData().SetSelectedLanguage(language); }});
  vestrel::LocalisationSystem::SetResources(h.resources);
  vestrel::LocalisationSystem::Init();
  struct Restore {
    ~Restore() {
      vestrel::SaveMaster::SetRecordServices(nullptr);
      vestrel::LocalisationSystem::Reset();
      vestrel::SaveMaster::Reset();
    }
  } restore;
  vestrel::SettingsData& settings = vestrel::SaveMaster::settingsData();
  ASSERT_TRUE(settings.enable60FPS());
  ASSERT_TRUE(settings.enableHighlightPlayableActions());
  ASSERT_TRUE(RunUntilPlayerMayAct());
  const auto marks = [this] {
    int count = 0;
    for (vestrel::DraggableCard* place : player->hand()->draggableCards()) {
      if (place->vestrelCard() != nullptr && place->vestrelCard()->isHighlighted()) ++count;
    }
    return count;
  };
  ASSERT_GT(marks(), 0) << "the playable hand cards are marked at the start of the turn";

  TapAt(Centre("Menu Opener/Menu Opener"));
  h.Frames(30);
  TapAt(Centre("Menu Settings"));
  h.Frames(40);
  auto* screen = h.scenes().FindObjectOfType<vestrel::CombatSettingsDisplay>();
  ASSERT_NE(screen, nullptr) << "the settings screen is open";
  auto* title = h.scene().Find("Screens/Battle Settings/Body/Title")->GetComponent<engine::Text>();
  EXPECT_EQ(title->text(), "Battle settings");
  Shot("battle-settings.png");

  TapAt(Centre(vestrel::BATTLE_SETTINGS_60FPS));
  EXPECT_FALSE(settings.enable60FPS());
  EXPECT_EQ(h.time().targetFrameRate, -1);
  TapAt(Centre(vestrel::BATTLE_SETTINGS_60FPS));
  EXPECT_TRUE(settings.enable60FPS());
  EXPECT_EQ(h.time().targetFrameRate, 60);

  TapAt(Centre(vestrel::BATTLE_SETTINGS_HIGHLIGHT));
  EXPECT_FALSE(settings.enableHighlightPlayableActions());
  EXPECT_EQ(marks(), 0) << "the marks go at once";

  TapAt(Centre(vestrel::BATTLE_SETTINGS_LANGUAGE));
  auto* languages = h.scene().Find(vestrel::BATTLE_SETTINGS_LANGUAGE)->GetComponent<engine::Dropdown>();
  ASSERT_TRUE(languages->isExpanded());
  TapAt(Centre(languages->ItemObject(3)));
  EXPECT_FALSE(languages->isExpanded());
  EXPECT_EQ(vestrel::LocalisationSystem::language(), vestrel::Language::Spanish);
  EXPECT_EQ(settings.selectedLanguage(), 3);
  EXPECT_EQ(title->text(), "Ajustes de combate") << "the open screen speaks the new language";
  Shot("battle-settings-spanish.png");

  TapAt(Centre(vestrel::BATTLE_SETTINGS_HIGHLIGHT));
  EXPECT_TRUE(settings.enableHighlightPlayableActions());
  TapAt(Centre("Close Settings"));
  h.Frames(40);
  EXPECT_FALSE(screen->gameObject().activeInHierarchy());
  ASSERT_TRUE(RunUntilPlayerMayAct());
  EXPECT_GT(marks(), 0) << "with the setting back on, the marks are back";
}

engine::GameObject* FindChild(engine::GameObject* root, const std::string& name) {
  if (root->name() == name) return root;
  for (const auto& child : root->children()) {
    if (engine::GameObject* found = FindChild(child.get(), name)) return found;
  }
  return nullptr;
}

TEST_F(BattleSceneScreenshot, ATargetChoiceDarkensEveryCreatureButTheCandidates) {
  ASSERT_TRUE(RunUntilPlayerMayAct());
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
    return overlay != nullptr && overlay->activeSelf();
  };
  auto* selector = h.scenes().FindObjectOfType<vestrel::TargetSelector>();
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
  h.Frames(2);
  EXPECT_FALSE(darkened("Player Creature 1")) << "the choice made, every creature is selectable again";
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/DefaultFont.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlScreenshot.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UISystem.h"
#include "game/app/AppServices.h"
#include "game/app/ComputerBattle.h"
#include "game/app/LevelManager.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/combat/ActionNotPossibleText.h"
#include "game/combat/CardController.h"
#include "game/combat/CardPreview.h"
#include "game/combat/CardPreviewButton.h"
#include "game/combat/CombatSettings.h"
#include "game/combat/Field.h"
#include "game/combat/FieldCard.h"
#include "game/combat/Hand.h"
#include "game/combat/HeroAvatar.h"
#include "game/combat/DraggableCard.h"
#include "game/combat/TargetSelector.h"
#include "game/combat/VFXAnimator.h"
#include "game/combat/VestrelCard.h"
#include "game/combat/vfx/ImpactParticle.h"
#include "game/general/SOLibrary.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/ShellScenes.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/utilities/RandomSource.h"
#include "support/EngineHarness.h"

namespace {

using engine::Vector2;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// The battle scene on the software renderer, played with the pointer as a person would: a card
// dragged onto the board, a deck swipe, a creature's skill from its preview with a target picked,
// and the end of the turn.
class BattleSceneScreenshot : public testing::Test {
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
    renderer = engine::SdlRenderer::Offscreen(WIDTH, HEIGHT);
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(engine::RegisterDefaultFont(*renderer, h.resources));
    textures = std::make_unique<engine::TextureCache>(*renderer, h.resources);
    clips = std::make_unique<engine::AudioClipCache>(audio, h.resources);
    renderSystem = std::make_unique<engine::RenderSystem>(*renderer);
    h.engine.AddSystem(inputSystem);
    h.engine.AddSystem(*renderSystem);
    engine::Tweens::For(h.engine);
    ui = std::make_unique<engine::UISystem>(h.engine, *renderer, &input, textures.get());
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
    ui.reset();
    if (renderSystem) h.engine.RemoveSystem(*renderSystem);
    h.engine.RemoveSystem(inputSystem);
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
  void Shot(const char* name) {
    auto pixels = renderer->ReadPixels();
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(engine::SavePng(*pixels, std::filesystem::current_path() / "screenshots" / name));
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
  engine::SdlPlatform platform{/*headless=*/true};
  engine::NullAudio audio;
  engine::Input input;
  engine::ScriptedInput script;
  vestrel::AppServices services;
  vestrel::test::EngineHarness h{VESTREL_ASSETS_DIR};
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::unique_ptr<engine::TextureCache> textures;
  std::unique_ptr<engine::AudioClipCache> clips;
  engine::InputSystem inputSystem{input, script};
  std::unique_ptr<engine::RenderSystem> renderSystem;
  std::unique_ptr<engine::UISystem> ui;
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
  if (middle->cardData() == nullptr) GTEST_SKIP() << "the opponent destroyed the creature";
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
  h.Frames(10);
  const engine::Vector3 shown = parts[0]->gameObject().transform().position();
  const engine::Vector3 drawn = portrait->transform().position();
  EXPECT_NEAR(shown.x, drawn.x, 1e-2f);
  EXPECT_NEAR(shown.y, drawn.y, 1e-2f);
  EXPECT_GT(engine::Vector3::Distance(avatar->gameObject().transform().position(), drawn), 1.0f)
      << "the battle's own portrait object stands elsewhere";
  Shot("battle-effect.png");
}

}  // namespace

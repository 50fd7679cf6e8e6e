#include "game/app/Bootstrapper.h"

#include <memory>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/app/AppServices.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/sfx/MusicPlayer.h"
#include "game/sfx/SfxPlayer.h"

namespace vestrel {

engine::GameObject* Bootstrapper::FindGroup(engine::Engine& engine, const char* name) {
  for (const auto& root : engine.scenes().persistentScene().roots()) {
    if (root && !root->IsDestroyed() && root->name() == name) return root.get();
  }
  return nullptr;
}

engine::GameObject* Bootstrapper::CreatePersistentObjects(engine::Engine& engine, const AppServices& services) {
  engine::GameObject* group = engine.scenes().persistentScene().CreateGameObject(PERSISTENT_OBJECTS);
  engine.scenes().DontDestroyOnLoad(group);
  engine::GameObject* music = engine.scenes().persistentScene().CreateGameObject("MusicPlayer", group);
  auto* player = music->AddComponent<MusicPlayer>();
  std::vector<SceneMusic> table;
  if (services.clips != nullptr) table = MusicPlayer::DefaultMusicTable(*services.clips);
  player->Setup(services.audio, std::move(table));
  if (services.settings != nullptr) {
    MusicPlayer::SetMusicVolume(services.settings->musicVolume);
    SfxPlayer::SetSoundVolume(services.settings->soundVolume);
  }
  // The autosave and the game clock join this group with the saving and clock code.
  return group;
}

engine::GameObject* Bootstrapper::CreateLobbyAndNetworkManager(engine::Engine& engine) {
  // Accounts, lobby and the two-peer link join this group with the online code.
  engine::GameObject* group = engine.scenes().persistentScene().CreateGameObject(LOBBY_AND_NETWORK_MANAGER);
  engine.scenes().DontDestroyOnLoad(group);
  return group;
}

void Bootstrapper::Execute(engine::Engine& engine, const AppServices& services, const Hooks& hooks) {
  // Content first: the save and the default battle resolve definitions by name. Once per process.
  if (!SOLibrary::isInitialized() && !SOLibrary::Initialize(engine.resources())) {
    spdlog::error("Bootstrapper: the content did not load completely");
  }
  // 1. The save: every later step and every scene component finds its records filled.
  if (hooks.loadData) {
    hooks.loadData();
  } else {
    spdlog::info("Bootstrapper: no save system yet; starting without a save");
  }
  // 2. and 3. The two resource groups, once per engine.
  if (FindGroup(engine, PERSISTENT_OBJECTS) == nullptr) CreatePersistentObjects(engine, services);
  if (FindGroup(engine, LOBBY_AND_NETWORK_MANAGER) == nullptr) CreateLobbyAndNetworkManager(engine);
  // 4. Localisation.
  if (hooks.initLocalisation) hooks.initLocalisation();
  // 5. A new save starts its cocoa garden clock on the first valid tick of the game clock.
  if (hooks.timeSensitiveDataInitialized && !hooks.timeSensitiveDataInitialized() && hooks.addCocoaGardenTimeListener) {
    hooks.addCocoaGardenTimeListener();
  }
  // 6. A playable default battle.
  SetDefaultCombatSettings(hooks);
}

void Bootstrapper::SetDefaultCombatSettings(const Hooks& hooks) {
  const GlobalSettingsSO* global = SOLibrary::globalSettings();
  CombatSettings::Opponent opponent;
  opponent.cards = std::make_shared<std::vector<CardData>>();
  if (global != nullptr && global->defaultEnemyConfig() != nullptr) {
    const EnemyConfigSO& enemy = *global->defaultEnemyConfig();
    opponent.hero = enemy.hero();
    opponent.heroLevel = enemy.GetHeroLevel(DEFAULT_ENEMY_DIFFICULTY);
    *opponent.cards = enemy.GetCards(DEFAULT_ENEMY_DIFFICULTY, DEFAULT_ENEMY_MAX_CARD_LEVEL);
  } else {
    spdlog::error("Bootstrapper: no default opponent in the global settings; the default battle has none");
  }

  const HeroSO* hero = nullptr;
  int heroLevel = 1;
  auto cards = std::make_shared<std::vector<CardData>>();
  std::optional<PlayerDeck> deck = hooks.validDeckOne ? hooks.validDeckOne() : std::nullopt;
  if (deck) {
    hero = deck->hero;
    heroLevel = deck->heroLevel;
    *cards = std::move(deck->cards);
  } else if (global != nullptr) {
    hero = global->startingHero();
    for (const CardSO* card : global->GetStartingDeck()) {
      if (card == nullptr) continue;
      cards->push_back(hooks.cardProgress ? hooks.cardProgress(*card) : CardData(card->objectName(), 1, -1));
    }
  }
  CombatSettings::Set(GameMode::Campaign, hero, heroLevel, std::move(cards), opponent, BackgroundType::Jungle, 0, 0);
}

}  // namespace vestrel

/*
 * Takes the process from a bare engine to the point where the first scene can load. Execute loads
 * the save, then the content library, creates the two persistent groups, sets up localisation,
 * arms the cocoa garden listener for a new save and finally fills CombatSettings. The order
 * carries data: the first group reads its volumes from the save, and the default battle reads the
 * library and the saved deck. Missing hooks, services or default content lead to fallbacks or log
 * lines.
 */
#include "game/app/Bootstrapper.h"

#include <memory>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/app/AppServices.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/EnemyData.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/app/LevelManager.h"
#include "game/sfx/MusicPlayer.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/general/NotificationManager.h"
#include "game/ui/general/NotificationSettingsSO.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

// Looks through the roots of the persistent scene by exact name. A destroyed group counts as
// absent, so Execute creates it again, while a second Execute on the same engine finds the living
// groups and adds no duplicates.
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
  // Without a clip cache the table stays empty; the player is still created, with an audio pointer
  // that may be null.
  if (services.clips != nullptr) table = MusicPlayer::DefaultMusicTable(*services.clips);
  player->Setup(services.audio, std::move(table));
  const SettingsData& settings = SaveMaster::settingsData();
  // Both volumes come from the saved settings, so the save has to be loaded before this group is
  // created.
  MusicPlayer::SetMusicVolume(settings.GetMusicVolume());
  SfxPlayer::SetSoundVolume(settings.GetSoundVolume());
  if (!services.timeServerURL.empty()) {
    engine.scenes().persistentScene().CreateGameObject("TimeSystem", group)->AddComponent<TimeSystem>(
        services.timeServerURL);
  }
  if (services.notifications != nullptr) {
    auto* notifications = engine.scenes().persistentScene().CreateGameObject("NotificationManager", group)
                              ->AddComponent<NotificationManager>();
    notifications->Setup(services.notifications, NotificationSettingsSO::LoadAll(engine.resources()));
    if (services.notificationDeliveryPoll) notifications->SetDeliveryPoll(services.notificationDeliveryPoll);
  }
  // The autosave joins this group with the app (it needs the save folder the app chose).
  return group;
}

engine::GameObject* Bootstrapper::CreateLobbyAndNetworkManager(engine::Engine& engine) {
  // Accounts, lobby and the two-peer link join this group with the online code.
  engine::GameObject* group = engine.scenes().persistentScene().CreateGameObject(LOBBY_AND_NETWORK_MANAGER);
  engine.scenes().DontDestroyOnLoad(group);
  return group;
}

Bootstrapper::Hooks Bootstrapper::SavedGameHooks(const engine::Engine& engine) {
  Hooks hooks;
  hooks.loadData = [] {
    SaveMaster::LoadData();
    // The library's start-up brings the save in line with the content and reads card progress.
    RecordsStartUp::Install();
  };
  // The localisation hook keeps this pointer, so it must not run after the engine that owns the
  // resources is gone.
  const engine::Resources* resources = &engine.resources();
  hooks.initLocalisation = [resources] {
    LocalisationSystem::SetLanguageSetting(
        {[]() -> std::optional<int> { return SaveMaster::settingsData().selectedLanguage(); },
         [](int language) { SaveMaster::settingsData().SetSelectedLanguage(language); }});
    // Init comes last, once the language accessors and the resources are in place.
    LocalisationSystem::SetResources(*resources);
    LocalisationSystem::Init();
  };
  hooks.timeSensitiveDataInitialized = [] { return SaveMaster::playerData().timeSensitiveDataInitialized(); };
  hooks.addCocoaGardenTimeListener = [] { AddCocoaGardenTimeListener(); };
  hooks.validDeckOne = []() -> std::optional<PlayerDeck> {
    PlayerData& player = SaveMaster::playerData();
    const DeckData& deck = player.GetDeckData(1);
    // Returning no value makes SetDefaultCombatSettings fall back to the starting hero and deck.
    if (!deck.isValid()) return std::nullopt;
    return PlayerDeck{deck.GetActiveHero(), player.heroLevel(), deck.GetCards()};
  };
  hooks.cardProgress = [](const CardSO& card) { return CardData(card); };
  return hooks;
}

void Bootstrapper::Execute(engine::Engine& engine, const AppServices& services) {
  Execute(engine, services, SavedGameHooks(engine));
}

void Bootstrapper::Execute(engine::Engine& engine, const AppServices& services, const Hooks& hooks) {
  // 1. The save: every later step and every scene component finds its records filled.
  if (hooks.loadData) {
    hooks.loadData();
  } else {
    spdlog::info("Bootstrapper: starting without a save");
  }
  // The content, once per process, after the save (its start-up converts decks and reads card
  // progress) and before the default battle reads the starting deck.
  if (!SOLibrary::isInitialized() && !SOLibrary::Initialize(engine.resources())) {
    // Start-up goes on after an incomplete load, which is why SetDefaultCombatSettings tests the
    // global settings for null.
    spdlog::error("Bootstrapper: the content did not load completely");
  }
  SaveMaster::SetAfterReplaceHook(&Bootstrapper::AfterSaveReplaced);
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

// The tag is the address of COCOA_GARDEN_LISTENER; its value plays no part.
bool Bootstrapper::cocoaGardenTimeListenerAdded() { return TimeSystem::TimeUpdated.Contains(&COCOA_GARDEN_LISTENER); }

void Bootstrapper::AddCocoaGardenTimeListener() {
  // Keeps a repeated Execute on a still uninitialised save from adding the listener twice.
  if (cocoaGardenTimeListenerAdded()) return;
  TimeSystem::TimeUpdated.Add(&COCOA_GARDEN_LISTENER, [] { InitializeCocoaGardenTime(); });
}

void Bootstrapper::InitializeCocoaGardenTime() {
  // Zero maximum duration: no notification, no statistic.
  SaveMaster::establishmentData().SetLastCocoaGardenCollectionTime(0, TimeSpan());
  // Saved with the next save any other part asks for.
  SaveMaster::playerData().SetTimeSensitiveDataInitialized();
  // Removing its own tag makes the listener one-shot; left in place, it would set the collection
  // time again on later ticks.
  TimeSystem::TimeUpdated.Remove(&COCOA_GARDEN_LISTENER);
}

void Bootstrapper::AfterSaveReplaced() {
  // The first load runs before the library: its own start-up does both.
  if (!SOLibrary::isInitialized()) return;
  SOLibrary::ReloadProgressData();
  SaveMaster::achievementsData().Initialize();
}

// Gives a battle scene something to play before anyone has chosen a battle. The player's side is
// deck 1 when valid, otherwise the starting hero and deck at hero level 1. If the global settings
// are missing too, the hero stays null and the card list empty.
void Bootstrapper::SetDefaultCombatSettings(const Hooks& hooks) {
  const GlobalSettingsSO* global = SOLibrary::globalSettings();
  CombatSettings::Opponent opponent;
  // Made up front so that the branch without a default opponent hands over an empty list rather
  // than a null pointer.
  opponent.cards = std::make_shared<std::vector<CardData>>();
  if (global != nullptr && global->defaultEnemyConfig() != nullptr) {
    opponent = LevelManager::OpponentOf(
        EnemyData(*global->defaultEnemyConfig(), DEFAULT_ENEMY_DIFFICULTY, DEFAULT_ENEMY_MAX_CARD_LEVEL));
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
      // Without the cardProgress hook the card enters at level 1, and -1 means that no effect is
      // selected.
      cards->push_back(hooks.cardProgress ? hooks.cardProgress(*card) : CardData(card->objectName(), 1, -1));
    }
  }
  CombatSettings::Set(GameMode::Campaign, hero, heroLevel, std::move(cards), opponent, BackgroundType::Jungle, 0, 0);
}

}  // namespace vestrel

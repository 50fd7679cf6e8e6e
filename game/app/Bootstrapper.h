#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/battle/rules/CombatSettings.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace vestrel {

class CardData;
class CardSO;
class HeroSO;
struct AppServices;

// Runs once per process, after the engine exists and before the first scene loads: the save, the
// two resource groups that live for the whole run, localisation, the cocoa garden clock and a
// playable default battle.
class Bootstrapper {
public:
  static constexpr const char* PERSISTENT_OBJECTS = "_Misc/Persistent Objects";
  static constexpr const char* LOBBY_AND_NETWORK_MANAGER = "_Misc/Lobby and Network Manager";
  static constexpr float DEFAULT_ENEMY_DIFFICULTY = 0.0f;
  static constexpr int DEFAULT_ENEMY_MAX_CARD_LEVEL = 10;

  // Deck 1 of the profile when it is valid: its active hero, its cards and the profile's hero level.
  struct PlayerDeck {
    const HeroSO* hero = nullptr;
    int heroLevel = 1;
    std::vector<CardData> cards;
  };

  // The steps that need the player's save. SavedGameHooks() are the game's own; tests pass their
  // own. An empty hook is skipped and the defaults below are used.
  struct Hooks {
    std::function<void()> loadData;                   // reads or creates the save
    std::function<void()> initLocalisation;           // reads the localisation table
    std::function<bool()> timeSensitiveDataInitialized;
    std::function<void()> addCocoaGardenTimeListener;  // one-shot listener of the game clock's tick
    std::function<std::optional<PlayerDeck>()> validDeckOne;  // none: deck 1 is not valid
    // A starting card at the player's progress (level and selected effect); empty: level 1, no effect.
    std::function<CardData(const CardSO&)> cardProgress;
  };

  // The game's steps: SaveMaster's load with the records' library steps, the saved language, the
  // cocoa garden clock on the saved flag, deck 1 and the card progress of the save.
  static Hooks SavedGameHooks(const engine::Engine& engine);

  // Each step relies on the ones before it.
  static void Execute(engine::Engine& engine, const AppServices& services);
  static void Execute(engine::Engine& engine, const AppServices& services, const Hooks& hooks);

  // Listener tag of the one-shot cocoa garden listener on TimeSystem::TimeUpdated.
  static bool cocoaGardenTimeListenerAdded();

  // A resource group by name (PERSISTENT_OBJECTS, LOBBY_AND_NETWORK_MANAGER): made once, kept across
  // every scene load; null before Execute.
  static engine::GameObject* FindGroup(engine::Engine& engine, const char* name);

private:
  static void SetDefaultCombatSettings(const Hooks& hooks);
  static void AddCocoaGardenTimeListener();
  static void InitializeCocoaGardenTime();
  // After a cloud copy replaced the save: the progress and the task lists follow the new records.
  static void AfterSaveReplaced();
  static constexpr char COCOA_GARDEN_LISTENER = 0;
  static engine::GameObject* CreatePersistentObjects(engine::Engine& engine, const AppServices& services);
  static engine::GameObject* CreateLobbyAndNetworkManager(engine::Engine& engine);
};

}  // namespace vestrel

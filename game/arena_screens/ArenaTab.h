#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/arena/ArenaManager.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace vestrel {

struct AppServices;
class ArenaPlayerDisplay;
class GameModeSelector;
class BattleFinishedScreen;
class DeckSelectionDisplay;
class DeckSelector;
class DetailedArenaPlayerDisplay;
class InputBlocker;
class ItemDisplay;
class LevelManager;
class PurchaseButton;
class RankRewardsDisplay;
class RewardsDisplayer;

// The arena's page of the home map: sub-tabs for the offered opponents, the defence deck and the
// bucket's rankings, the weekly reward bands, the player's own row, the countdown to the next
// week and the online, offline and error panels. It owns the week's ArenaManager, draws what the
// manager hands it and reports clicks back.
class ArenaTab : public engine::Component {
public:
  static constexpr int BATTLE_PLAYERS_AMOUNT = 5;
  static constexpr int MAX_TOP_PLAYERS_AMOUNT = 20;
  static constexpr int BASE_DISPLAY_AMOUNT = 6;

  struct Services {
    platform::IRealtimeDb* db = nullptr;  // none: the arena stays offline
    platform::IArenaServer* server = nullptr;
    std::function<std::string()> userId;
    std::function<bool()> isOnline;
    LevelManager* levelManager = nullptr;
    DeckSelectionDisplay* deckList = nullptr;
    RewardsDisplayer* rewards = nullptr;
    ItemDisplay* itemDisplay = nullptr;
    std::function<void()> closed;  // the way back to the map
  };

  // The home map's arena tab: a stretched page under parent with the tab on it, built and set up.
  // What the home scene hands the tab: the app's database clients, the signed-in database user,
  // the game clock's online state, and its shared popups; closing leads back to the map.
  static Services HomeServices(const AppServices& app, LevelManager* levelManager, DeckSelectionDisplay* deckList,
                               RewardsDisplayer* rewards, ItemDisplay* itemDisplay, GameModeSelector* selector);
  static engine::GameObject* BuildTab(engine::Scene& scene, engine::GameObject* parent, Services services);

  void Setup(Services services);
  // Builds the page under parent (a stretched object).
  void Build(engine::Scene& scene, engine::GameObject* parent);

  void ShowTab(int index);
  void ShowNormalTabUI();
  void ShowInfoTabUI();
  void SetOnlineOfflineUI();
  void UpdateRefreshInText();
  void SetErrorUI(bool errorHasOccurred);
  void SetThisPlayerUI(const ArenaUserData& thisPlayerData);
  void SetRankingsTabUI(const std::vector<ArenaUserData>* arenaUsers);
  void SetBattleTabUI(bool refreshPossible);
  void SetDefenseTabUI(const std::vector<CardData>& cardData);
  void SetSaveButtonInteractable();
  void SetNoOtherPlayersText(bool noOtherPlayers);
  void SetRankChangeUI(const ArenaUserData& currentPlayerData, const ArenaUserData& currentEnemyData);
  void ShowDetailedArenaPlayerDisplay(ArenaUserData& arenaUserData, bool allowBattleOption);
  void StartBattle();
  void SaveDefence();

  ArenaManager* manager() const { return _manager.get(); }
  DetailedArenaPlayerDisplay* detailedArenaPlayerDisplay() const { return _detailed; }
  BattleFinishedScreen* battleFinishedScreen() const { return _battleFinished; }
  const std::vector<ArenaPlayerDisplay*>& playersToBattleDisplays() const { return _playersToBattleDisplays; }
  const std::vector<ArenaPlayerDisplay*>& topPlayersDisplays() const { return _topPlayersDisplays; }
  ArenaPlayerDisplay* thisPlayerDisplay() const { return _thisPlayerDisplay; }
  bool errorHasOccurred() const { return _errorHasOccurred; }
  bool onlineShown() const;
  bool offlineShown() const;
  float rankingsScrollOffset() const { return _rankingsScrollOffset; }
  const ItemSO* entryCostItem() const;

protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  ArenaPlayerDisplay* MakeRow(engine::GameObject* parent, const char* name, float y, bool glow);
  void BuildPopup(engine::GameObject* root);
  void BuildResultScreen(engine::GameObject* root);
  void WireManager();
  std::string OwnUserId() const;
  // A sync once online with a database user.
  void TrySync();

  Services _services;
  std::unique_ptr<ArenaManager> _manager;
  InputBlocker* _inputBlocker = nullptr;
  engine::GameObject* _root = nullptr;
  engine::GameObject* _onlineUI = nullptr;
  engine::GameObject* _offlineUI = nullptr;
  engine::GameObject* _errorUI = nullptr;
  engine::GameObject* _noOtherPlayersText = nullptr;
  engine::GameObject* _refreshText = nullptr;
  engine::GameObject* _normalTabUI = nullptr;
  engine::GameObject* _infoTabUI = nullptr;
  std::vector<engine::GameObject*> _arenaTabs;
  std::vector<engine::Button*> _tabButtons;
  engine::Text* _refreshInText = nullptr;
  engine::Text* _defenceCardsText = nullptr;
  engine::GameObject* _rankingsContent = nullptr;
  ArenaPlayerDisplay* _thisPlayerDisplay = nullptr;
  std::vector<ArenaPlayerDisplay*> _topPlayersDisplays;
  std::vector<ArenaPlayerDisplay*> _playersToBattleDisplays;
  std::vector<RankRewardsDisplay*> _rankRewardsDisplays;
  PurchaseButton* _refreshButton = nullptr;
  engine::Button* _saveButton = nullptr;
  DeckSelector* _arenaDefenseDeckSelector = nullptr;
  DetailedArenaPlayerDisplay* _detailed = nullptr;
  BattleFinishedScreen* _battleFinished = nullptr;
  int _refreshCost = 10;
  bool _errorHasOccurred = false;
  bool _synced = false;
  float _rankingsScrollOffset = 0.0f;
  std::optional<ArenaUserData> _playerDataOnBattleUIopen;
  std::optional<ArenaUserData> _enemyDataOnBattleUIopen;
};

}  // namespace vestrel

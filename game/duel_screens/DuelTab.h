#pragma once

#include <functional>

#include "game/multiplayer/RealtimeDuelDisplay.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace vestrel {

struct AppServices;
class BattleRewardsManager;
class DeckSelectionDisplay;
class MatchmakingDisplay;
class MessageDisplay;
class NewSeasonDisplay;
class RankUpDisplay;
class TextHeaders;

// The realtime-duel tab of the home map, built in code: the ranked and casual pages on one tab, the
// ranked queue screen, and the rank-up and new-season screens over the home screen. The duel
// screen's component sits on an object of its own that stays active, so the handshake and the
// season check run while the map or another tab is shown.
class DuelTab {
public:
  struct Services {
    RealtimeDuelDisplay::Services duel;
    DeckSelectionDisplay* deckList = nullptr;
    BattleRewardsManager* battleRewards = nullptr;
    std::function<void()> closed;  // the way back to the map
  };
  struct Built {
    engine::GameObject* tab = nullptr;
    TextHeaders* headers = nullptr;
    RealtimeDuelDisplay* display = nullptr;
    MatchmakingDisplay* queue = nullptr;
    RankUpDisplay* rankUp = nullptr;
    NewSeasonDisplay* newSeason = nullptr;
  };

  // What the home scene hands the tab: the lobby manager's ways into a duel (when it runs), the
  // version gate on the app's database, the clipboard, the scene's block and level manager.
  static RealtimeDuelDisplay::Services HomeServices(const AppServices& app, LevelManager* levelManager,
                                                    InputBlocker* inputBlocker, ItemDisplay* itemDisplay,
                                                    MessageDisplay* message);
  // The tab under parent (stretched, as the other tabs), the three screens on canvases of their own.
  static Built Build(engine::Scene& scene, engine::GameObject* parent, Services services);
  static MatchmakingDisplay* BuildQueueScreen(engine::Scene& scene);
  static RankUpDisplay* BuildRankUpScreen(engine::Scene& scene, BattleRewardsManager* battleRewards);
  static NewSeasonDisplay* BuildNewSeasonScreen(engine::Scene& scene);
};

}  // namespace vestrel

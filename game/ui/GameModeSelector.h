#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class HomeMapButton;

// The home screen's tabs, one shown at a time: tab 0 is the home map, tab 1 the campaign, the rest
// the modes and establishments the map's places open (map button i opens tab i + 1). The tab shown
// last is remembered across scene loads, so a battle returns to the tab it was started from.
class GameModeSelector : public engine::Component {
public:
  static constexpr int CAMPAIGN_INDEX = 1;

  void Setup(engine::GameObject* campaignCanvas, std::vector<engine::GameObject*> gameModeTabs,
             std::vector<HomeMapButton*> homeMapButtons);

  void ConfigureHomeMapButtons();
  void ShowGameMode(int tabNr);
  void SetTabsActive();
  void ShowCampaignGameMode() { ShowGameMode(CAMPAIGN_INDEX); }
  void ShowHomeTab();

  static int lastTabNr() { return _lastTabNr; }
  static void ResetStatics() { _lastTabNr = 0; }
  int tabCount() const { return static_cast<int>(_gameModeTabs.size()); }

protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<engine::GameObject> _campaignCanvas;
  std::vector<engine::Ref<engine::GameObject>> _gameModeTabs;
  std::vector<engine::Ref<HomeMapButton>> _homeMapButtons;

  inline static int _lastTabNr = 0;
};

}  // namespace vestrel

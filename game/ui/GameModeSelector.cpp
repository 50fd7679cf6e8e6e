/*
 * Switches the home screen's tabs by storing a tab number and then activating the one tab whose
 * index matches it. The number is static, so Start reopens the tab a previous instance left, after
 * wiring the map buttons. The campaign canvas follows this component's enabling and disabling, not
 * the chosen tab.
 */
#include "game/ui/GameModeSelector.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "game/ui/HomeMapButton.h"

namespace vestrel {

void GameModeSelector::Setup(engine::GameObject* campaignCanvas, std::vector<engine::GameObject*> gameModeTabs,
                             std::vector<HomeMapButton*> homeMapButtons) {
  _campaignCanvas = campaignCanvas;
  _gameModeTabs.clear();
  for (engine::GameObject* tab : gameModeTabs) _gameModeTabs.emplace_back(tab);
  _homeMapButtons.clear();
  for (HomeMapButton* button : homeMapButtons) _homeMapButtons.emplace_back(button);
}

void GameModeSelector::Start() {
  ConfigureHomeMapButtons();
  ShowGameMode(_lastTabNr);
}

void GameModeSelector::OnEnable() {
  if (engine::GameObject* campaign = _campaignCanvas.get()) campaign->SetActive(true);
}

void GameModeSelector::OnDisable() {
  if (engine::GameObject* campaign = _campaignCanvas.get()) campaign->SetActive(false);
}

void GameModeSelector::ConfigureHomeMapButtons() {
  for (std::size_t i = 0; i < _homeMapButtons.size(); ++i) {
    if (HomeMapButton* button = _homeMapButtons[i].get()) {
      // Tab 0 is the map itself, so the button at index 0 opens tab 1.
      button->Configure(static_cast<int>(i) + 1, [this](int tabNr) { ShowGameMode(tabNr); });
    }
  }
}

void GameModeSelector::ShowGameMode(int tabNr) {
  // With 6 tabs, 5 is kept and 6 falls back to 0. Tab 0 is accepted even when the tab list is
  // empty, so the fallback itself never warns.
  if ((tabNr < 0 || tabNr >= tabCount()) && tabNr != 0) {
    // A remembered tab this home screen does not have: the map.
    spdlog::warn("GameModeSelector: no tab {}; showing the home map", tabNr);
    tabNr = 0;
  }
  _lastTabNr = tabNr;
  SetTabsActive();
}

void GameModeSelector::SetTabsActive() {
  for (std::size_t i = 0; i < _gameModeTabs.size(); ++i) {
    if (engine::GameObject* tab = _gameModeTabs[i].get()) tab->SetActive(static_cast<int>(i) == _lastTabNr);
  }
}

void GameModeSelector::ShowHomeTab() {
  _lastTabNr = 0;
  SetTabsActive();
}

}  // namespace vestrel

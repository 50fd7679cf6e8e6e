#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/ui/general/ITabKeyInputListener.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

// The home screen's switch between its main canvases, driven by the icon tab bar. Tab cycles
// the tabs whenever no screen is open above it.
class CanvasSelector : public engine::Component, public ITabKeyInputListener {
public:
  static constexpr int CARDS_CANVAS_INDEX = 1;
  static constexpr int SHOP_CANVAS_INDEX = 4;
  static constexpr int REAL_TIME_DUEL_CANVAS_INDEX = 5;

  // The tab bar: the one-listener click event it raises with the tab's index, and its way of
  // selecting a tab as if tapped (which raises that event).
  void SetTabBar(engine::Callback<int>* headerClicked, std::function<void(int)> forceToTab);
  void SetCanvases(std::vector<engine::GameObject*> canvases);

  void ShowCanvas(int headerClicked);
  void ShowShopCanvas() { SelectTab(SHOP_CANVAS_INDEX); }
  void ShowCardsCanvas() { SelectTab(CARDS_CANVAS_INDEX); }
  // Click, then the next tab; after the last, the first.
  void ShowNextCanvas();
  void TabKeyPressed() override { ShowNextCanvas(); }

  static void SetRealtimeDuelTabWasActive() { _realtimeDuelTabWasActive = true; }
  static bool realtimeDuelTabWasActive() { return _realtimeDuelTabWasActive; }
  static void ResetStatics() { _realtimeDuelTabWasActive = false; }

  int lastHeaderClicked() const { return _lastHeaderClicked; }

protected:
  void Start() override;

private:
  void SelectTab(int index);

  engine::Callback<int>* _headerClicked = nullptr;
  std::function<void(int)> _forceToTab;
  std::vector<engine::Ref<engine::GameObject>> _canvases;
  int _lastHeaderClicked = 0;
  inline static bool _realtimeDuelTabWasActive = false;
};

}  // namespace vestrel

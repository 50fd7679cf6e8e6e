/*
 * Keeps one canvas of a list active and remembers its index. Tab selection goes through the tab
 * bar when one is set, whose click event comes back to ShowCanvas; otherwise ShowCanvas is called
 * directly. SetTabBar and SetCanvases must therefore run before Start.
 */
#include "game/ui/general/CanvasSelector.h"

#include "engine/core/GameObject.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/ui/general/KeyInputHandler.h"

namespace vestrel {

void CanvasSelector::SetTabBar(engine::Callback<int>* headerClicked, std::function<void(int)> forceToTab) {
  _headerClicked = headerClicked;
  _forceToTab = std::move(forceToTab);
}

void CanvasSelector::SetCanvases(std::vector<engine::GameObject*> canvases) {
  _canvases.clear();
  for (engine::GameObject* canvas : canvases) _canvases.emplace_back(canvas);
}

void CanvasSelector::Start() {
  // Installed before the first selection below, because a forced tab reaches ShowCanvas only
  // through this event. The Ref lets a late click find no selector instead of a dangling pointer.
  if (_headerClicked != nullptr) {
    *_headerClicked = [ref = engine::Ref<CanvasSelector>(this)](int index) {
      if (CanvasSelector* self = ref.get()) self->ShowCanvas(index);
    };
  }
  if (_realtimeDuelTabWasActive) {
    _realtimeDuelTabWasActive = false;
    SelectTab(REAL_TIME_DUEL_CANVAS_INDEX);
  } else {
    ShowCanvas(0);
  }
  // Lives as long as the scene: never removed.
  KeyInputHandler::AddTabKeyListener(this);
}

void CanvasSelector::SelectTab(int index) {
  if (_forceToTab) {
    _forceToTab(index);
  } else {
    ShowCanvas(index);
  }
}

void CanvasSelector::ShowCanvas(int headerClicked) {
  _lastHeaderClicked = headerClicked;
  for (int i = 0; i < static_cast<int>(_canvases.size()); ++i) {
    if (engine::GameObject* canvas = _canvases[static_cast<std::size_t>(i)].get()) canvas->SetActive(i == headerClicked);
  }
}

void CanvasSelector::ShowNextCanvas() {
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Click);
  int count = static_cast<int>(_canvases.size());
  if (count == 0) return;
  // With six canvases, index 5 gives (5 + 1) % 6 = 0.
  SelectTab((_lastHeaderClicked + 1) % count);
}

}  // namespace vestrel

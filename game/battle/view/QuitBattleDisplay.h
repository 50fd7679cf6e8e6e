#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class GameObject;
class Scene;
}

namespace vestrel {

// The screen that leaves the battle: quit (a defeat without popup), surrender (a defeat the duel
// peer is told of) or restart (the same battle with a new coin flip for the first turn).
class QuitBattleDisplay : public CanvasDisplay {
public:
  struct Parts {
    engine::GameObject* background = nullptr;
    engine::GameObject* quitButton = nullptr;
    engine::GameObject* quitText = nullptr;
    engine::GameObject* restartButton = nullptr;
    engine::GameObject* restartText = nullptr;
    engine::GameObject* surrenderButton = nullptr;
  };
  // The battle's result and the scene change are the scene's: what a quit, a surrender and a
  // restart do to the result, and how the scene is left or loaded again.
  struct Actions {
    std::function<void()> defeatFromQuit;
    std::function<void()> defeatFromSurrender;
    std::function<void()> loadPreviousScene;
    std::function<void()> reloadCurrentScene;
  };
  void SetupScreen(const Parts& parts, Actions actions);
  // The screen drawn under `canvas` over its darkening backdrop, hidden until shown.
  static QuitBattleDisplay* Build(engine::Scene& scene, engine::GameObject* canvas, Actions actions);
  // The same, whose quit and surrender are judge's defeats and whose ways out are the battle's.
  static QuitBattleDisplay* Build(engine::Scene& scene, engine::GameObject* canvas, BattleResultManager* judge,
                                  const BattleResultManager::Exits& exits);

  void OnAfterEnable() override { SetBackgroundActive(true); }
  void SetRestartUI(bool restartMode);
  void SetBackgroundActive(bool value);
  void Quit();
  void Surrender();
  void Restart();

private:
  engine::Ref<engine::GameObject> _background;
  engine::Ref<engine::GameObject> _quitButton;
  engine::Ref<engine::GameObject> _quitText;
  engine::Ref<engine::GameObject> _restartButton;
  engine::Ref<engine::GameObject> _restartText;
  engine::Ref<engine::GameObject> _surrenderButton;
  Actions _actions;
};

}  // namespace vestrel

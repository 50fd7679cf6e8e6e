#include "game/battle/view/QuitBattleDisplay.h"

#include "engine/core/GameObject.h"
#include "game/battle/rules/CombatSettings.h"

namespace vestrel {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

void Run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

void QuitBattleDisplay::SetupScreen(const Parts& parts, Actions actions) {
  _background = engine::Ref<engine::GameObject>(parts.background);
  _quitButton = engine::Ref<engine::GameObject>(parts.quitButton);
  _quitText = engine::Ref<engine::GameObject>(parts.quitText);
  _restartButton = engine::Ref<engine::GameObject>(parts.restartButton);
  _restartText = engine::Ref<engine::GameObject>(parts.restartText);
  _surrenderButton = engine::Ref<engine::GameObject>(parts.surrenderButton);
  _actions = std::move(actions);
  SetActive(_surrenderButton, false);
}

void QuitBattleDisplay::SetRestartUI(bool restartMode) {
  SetActive(_restartButton, restartMode);
  SetActive(_restartText, restartMode);
  SetActive(_quitButton, !restartMode);
  SetActive(_quitText, !restartMode);
  if (!restartMode && CombatSettings::gameMode() == GameMode::RealtimeDuel) {
    SetActive(_quitButton, false);
    SetActive(_surrenderButton, true);
  }
}

void QuitBattleDisplay::SetBackgroundActive(bool value) { SetActive(_background, value); }

void QuitBattleDisplay::Quit() {
  Run(_actions.defeatFromQuit);
  Run(_actions.loadPreviousScene);
}

void QuitBattleDisplay::Surrender() {
  Run(_actions.defeatFromSurrender);
  Run(_actions.loadPreviousScene);
}

void QuitBattleDisplay::Restart() {
  CombatSettings::SetPlayerStartsTurnRandomly();
  Run(_actions.reloadCurrentScene);
}

}  // namespace vestrel

#include "game/battle/view/QuitBattleDisplay.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/battle/rules/CombatSettings.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/battle/view/BattleWidgets.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/HexColor.h"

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

QuitBattleDisplay* QuitBattleDisplay::Build(engine::Scene& scene, engine::GameObject* canvas, Actions actions) {
  using namespace battle_widgets;
  engine::GameObject* root = scene.CreateUIObject("Quit Battle", canvas);
  root->rectTransform()->Stretch();
  FadePanel* fade = Backdrop(scene, root);
  engine::GameObject* body = Centre(scene, "Body", root, {}, {900.0f, 620.0f});
  Fill(body, HexColor("#1E2233"), true);
  const engine::Color text = HexColor("#F4F1DE");
  auto* quit = root->AddComponent<QuitBattleDisplay>();
  engine::Ref<QuitBattleDisplay> ref(quit);
  QuitBattleDisplay::Parts parts;
  parts.background = body;
  parts.quitText = Centre(scene, "Quit Text", body, {0.0f, 140.0f}, {800.0f, 200.0f});
  Localise(Label(parts.quitText, "", 44.0f, text), "id_leave_battle_question");
  parts.restartText = Centre(scene, "Restart Text", body, {0.0f, 140.0f}, {800.0f, 200.0f});
  Localise(Label(parts.restartText, "", 44.0f, text), "id_restart_battle_question");
  const auto call = [ref](void (QuitBattleDisplay::*action)()) {
    return [ref, action] {
      if (QuitBattleDisplay* q = ref.get()) (q->*action)();
    };
  };
  parts.quitButton = &MakeButton(scene, body, "Quit", "id_quit", {-200.0f, -150.0f}, {340.0f, 130.0f},
                                 HexColor("#C0392B"), call(&QuitBattleDisplay::Quit))
                          ->gameObject();
  parts.surrenderButton = &MakeButton(scene, body, "Surrender", "id_surrender", {-200.0f, -150.0f}, {340.0f, 130.0f},
                                      HexColor("#C0392B"), call(&QuitBattleDisplay::Surrender))
                               ->gameObject();
  parts.restartButton = &MakeButton(scene, body, "Restart", "id_restart", {-200.0f, -150.0f}, {340.0f, 130.0f},
                                    HexColor("#27AE60"), call(&QuitBattleDisplay::Restart))
                             ->gameObject();
  MakeButton(scene, body, "Stay", "id_stay", {200.0f, -150.0f}, {340.0f, 130.0f}, HexColor("#5C677D"), [ref] {
    if (QuitBattleDisplay* q = ref.get()) q->EscapeKeyPressed();
  });
  quit->Setup(root, fade);
  quit->SetupScreen(parts, std::move(actions));
  fade->_OnDeactivate.Add(quit, [ref] {
    if (QuitBattleDisplay* q = ref.get()) q->Hide();
  });
  root->SetActive(false);
  return quit;
}

}  // namespace vestrel

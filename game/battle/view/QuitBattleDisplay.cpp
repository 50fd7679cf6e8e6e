/*
 * Builds and drives the dialog that leaves or restarts a battle. Build creates the widgets, wires
 * the buttons to the methods and hands the parts and the actions to SetupScreen. A pressed button
 * then runs the stored actions, with the scene change last. Quit, surrender and restart share one
 * place on the panel, so the mode set by SetRestartUI decides which of them is seen.
 */
#include "game/battle/view/QuitBattleDisplay.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/battle/rules/CombatSettings.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/localisation/LocalisedString.h"
#include "game/ui/general/UiParts.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/HexColor.h"
#include "engine/core/Ref.h"

namespace vestrel {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// An action left empty is skipped, since calling an empty std::function throws.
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
  // Surrender lies on the same spot as quit, so it starts hidden and waits for SetRestartUI to
  // bring it up in a realtime duel.
  SetActive(_surrenderButton, false);
}

void QuitBattleDisplay::SetRestartUI(bool restartMode) {
  SetActive(_restartButton, restartMode);
  SetActive(_restartText, restartMode);
  SetActive(_quitButton, !restartMode);
  SetActive(_quitText, !restartMode);
  // In a realtime duel surrender takes the quit button's place, while the quit text switched on
  // above stays as the question.
  if (!restartMode && CombatSettings::gameMode() == GameMode::RealtimeDuel) {
    SetActive(_quitButton, false);
    SetActive(_surrenderButton, true);
  }
}

void QuitBattleDisplay::SetBackgroundActive(bool value) { SetActive(_background, value); }

void QuitBattleDisplay::Quit() {
  // The order matters: the defeat is reported while the battle is still there, and only then is
  // the scene left.
  Run(_actions.defeatFromQuit);
  Run(_actions.loadPreviousScene);
}

void QuitBattleDisplay::Surrender() {
  Run(_actions.defeatFromSurrender);
  Run(_actions.loadPreviousScene);
}

void QuitBattleDisplay::Restart() {
  // Drawn before the reload, so that the battle loaded next can start from the new draw.
  CombatSettings::SetPlayerStartsTurnRandomly();
  Run(_actions.reloadCurrentScene);
}

QuitBattleDisplay* QuitBattleDisplay::Build(engine::Scene& scene, engine::GameObject* canvas, Actions actions) {
  engine::GameObject* root = scene.CreateUIObject("Quit Battle", canvas);
  root->rectTransform()->Stretch();
  FadePanel* fade = ui_parts::Backdrop(root);
  engine::GameObject* body = ui_parts::Centre(root, "Body", {}, {900.0f, 620.0f});
  ui_parts::Fill(body, HexColor("#1E2233"), true);
  const engine::Color text = HexColor("#F4F1DE");
  auto* quit = root->AddComponent<QuitBattleDisplay>();
  // The callbacks below hold this reference and not the raw pointer, so one that fires after the
  // component is gone does nothing.
  engine::Ref<QuitBattleDisplay> ref(quit);
  QuitBattleDisplay::Parts parts;
  parts.background = body;
  parts.quitText = ui_parts::Centre(body, "Quit Text", {0.0f, 140.0f}, {800.0f, 200.0f});
  ui_parts::LocalisedCaption(parts.quitText, "id_leave_battle_question", 44.0f, text);
  parts.restartText = ui_parts::Centre(body, "Restart Text", {0.0f, 140.0f}, {800.0f, 200.0f});
  ui_parts::LocalisedCaption(parts.restartText, "id_restart_battle_question", 44.0f, text);
  // Makes a click handler from a member function: call(&QuitBattleDisplay::Quit) gives a closure
  // that looks the component up at click time and runs Quit on it if it still exists.
  const auto call = [ref](void (QuitBattleDisplay::*action)()) {
    return [ref, action] {
      if (QuitBattleDisplay* q = ref.get()) (q->*action)();
    };
  };
  // This button and the next two get the same anchor, offset (-200, -150) and size (340 by 130),
  // so no two of them should be active together. Stay mirrors them at x 200.
  parts.quitButton = &ui_parts::MakeButton(body, "Quit", "id_quit", {0.5f, 0.5f}, {-200.0f, -150.0f}, {340.0f, 130.0f},
                                           HexColor("#C0392B"), call(&QuitBattleDisplay::Quit))
                          ->gameObject();
  parts.surrenderButton =
      &ui_parts::MakeButton(body, "Surrender", "id_surrender", {0.5f, 0.5f}, {-200.0f, -150.0f}, {340.0f, 130.0f},
                            HexColor("#C0392B"), call(&QuitBattleDisplay::Surrender))
           ->gameObject();
  parts.restartButton = &ui_parts::MakeButton(body, "Restart", "id_restart", {0.5f, 0.5f}, {-200.0f, -150.0f},
                                              {340.0f, 130.0f}, HexColor("#27AE60"), call(&QuitBattleDisplay::Restart))
                             ->gameObject();
  ui_parts::MakeButton(body, "Stay", "id_stay", {0.5f, 0.5f}, {200.0f, -150.0f}, {340.0f, 130.0f}, HexColor("#5C677D"),
                       [ref] {
                         // Stay takes the same way out as the escape key, so a change to that
                         // handling reaches this button too.
                         if (QuitBattleDisplay* q = ref.get()) q->EscapeKeyPressed();
                       });
  quit->Setup(root, fade);
  // Runs after the buttons are made, because it stores them and hides surrender. actions is moved
  // from here and must not be read afterwards.
  quit->SetupScreen(parts, std::move(actions));
  // When the backdrop reports its deactivation the display hides as well; quit is the owner the
  // listener is registered under.
  fade->_OnDeactivate.Add(quit, [ref] {
    if (QuitBattleDisplay* q = ref.get()) q->Hide();
  });
  root->SetActive(false);
  return quit;
}

QuitBattleDisplay* QuitBattleDisplay::Build(engine::Scene& scene, engine::GameObject* canvas,
                                            BattleResultManager* judge, const BattleResultManager::Exits& exits) {
  // The judge is looked up at each press. If it is gone by then, the defeat is skipped but the
  // scene is still left, because Quit and Surrender run the two actions separately.
  engine::Ref<BattleResultManager> judgeRef(judge);
  Actions actions;
  actions.defeatFromQuit = [judgeRef] {
    if (BattleResultManager* j = judgeRef.get()) j->DefeatFromQuit();
  };
  actions.defeatFromSurrender = [judgeRef] {
    if (BattleResultManager* j = judgeRef.get()) j->DefeatFromSurrender();
  };
  actions.loadPreviousScene = exits.loadPreviousScene;
  actions.reloadCurrentScene = exits.reloadCurrentScene;
  return Build(scene, canvas, std::move(actions));
}

}  // namespace vestrel

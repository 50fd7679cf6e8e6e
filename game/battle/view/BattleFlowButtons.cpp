/*
 * Runs the battle's pop-out menu, whose buttons slide out from the centre over a darkened screen
 * and back again. Build makes the shade, the click catcher and the buttons and hands them to
 * Setup; BuildBattleMenu supplies the battle's own entries. The menu button, the catcher and the
 * entries toggle through ShowOrHide, which picks Show or Hide by the shown flag. Both start one
 * IE_Move per button, and the busy flag set there turns further toggles away until the slide ends.
 * Turn events and each opening refresh which buttons can be pressed.
 */
#include "game/battle/view/BattleFlowButtons.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/ui/general/UiParts.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/KeyInputHandler.h"
#include "engine/core/Ref.h"
#include "game/battle/view/CombatSettingsDisplay.h"
#include "game/battle/view/QuitBattleDisplay.h"
#include "game/battle/view/ShowHideBattleFlowButtonsCanvas.h"

namespace vestrel {

namespace {

// Opens a screen over its darkening backdrop.
void Open(CanvasDisplay* screen) {
  if (screen == nullptr) return;
  screen->Show();
  // A fade already under way is left to finish instead of being started again.
  if (FadePanel* fade = screen->fadePanel(); fade != nullptr && !fade->animationBusy()) fade->Darken();
}

}  // namespace

// Call it once the buttons stand at their final places, since those are read here as the targets
// of the opening slide, and before Start, which subscribes to the player's side given here.
void BattleFlowButtons::Setup(FadePanel* fadePanel, std::vector<engine::Button*> buttons,
                              engine::GameObject* fadePanelBlocker, InputBlocker* inputBlocker,
                              CardController* playerCardController) {
  _fadePanel = engine::Ref<FadePanel>(fadePanel);
  _buttons.clear();
  _buttonPositions.clear();
  for (engine::Button* button : buttons) {
    // A null button still takes an entry in both lists, so positions keep matching their buttons
    // and the fixed restart and end turn indices do not shift.
    _buttons.emplace_back(button);
    // Each button's open place is where the scene put it.
    _buttonPositions.push_back(button != nullptr ? button->transform().localPosition() : engine::Vector3{});
    if (button != nullptr) button->gameObject().SetActive(false);
  }
  _fadePanelBlocker = engine::Ref<engine::GameObject>(fadePanelBlocker);
  if (fadePanelBlocker != nullptr) fadePanelBlocker->SetActive(false);
  _inputBlocker = engine::Ref<InputBlocker>(inputBlocker);
  _playerCardController = engine::Ref<CardController>(playerCardController);
}

void BattleFlowButtons::SetMovementCurve(engine::AnimationCurve curve) {
  // An empty curve would keep every button at the centre: the default stays then.
  if (!curve.empty()) _movementCurve = std::move(curve);
}

void BattleFlowButtons::Start() {
  KeyInputHandler::AddEscapeKeyListener(this);
  // Remembered because OnDestroy may come without a Start, and then there is no key listener to
  // remove.
  _registered = true;
  if (CardController* player = _playerCardController.get()) {
    player->TurnStarted.Add(this, [this] { SetButtonsInteractable(); });
    player->TurnEnded.Add(this, [this] { SetButtonsInteractable(); });
  }
  SetButtonsInteractable();
}

void BattleFlowButtons::OnDestroy() {
  if (_registered) KeyInputHandler::RemoveEscapeKeyListener(this);
  // The callbacks capture this object, so they must go before it does; the reference answers null
  // if the side was destroyed first.
  if (CardController* player = _playerCardController.get()) {
    player->TurnStarted.Remove(this);
    player->TurnEnded.Remove(this);
  }
}

engine::Button* BattleFlowButtons::restartButton() const {
  // A menu built with fewer entries has no such button; the size check then gives null, and
  // callers skip it.
  return _buttons.size() > RESTART_BUTTON_INDEX ? _buttons[RESTART_BUTTON_INDEX].get() : nullptr;
}

engine::Button* BattleFlowButtons::endTurnButton() const {
  return _buttons.size() > END_TURN_BUTTON_INDEX ? _buttons[END_TURN_BUTTON_INDEX].get() : nullptr;
}

// Restart follows the combat settings, end turn the player's active turn. Without a player's side
// end turn stays off.
void BattleFlowButtons::SetButtonsInteractable() {
  if (engine::Button* restart = restartButton()) restart->SetInteractable(CombatSettings::RestartButtonInteractable());
  if (engine::Button* endTurn = endTurnButton()) {
    CardController* player = _playerCardController.get();
    endTurn->SetInteractable(player != nullptr && player->turnActive());
  }
}

void BattleFlowButtons::ShowOrHide(bool disableInputBlocker) {
  // Ignoring the toggle during a slide keeps two routines from moving the same button in opposite
  // directions. The sound comes after this check, so an ignored press is silent.
  if (_animationBusy) return;
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Click);
  if (_buttonsShown) {
    Hide();
  } else {
    Show(disableInputBlocker);
  }
}

void BattleFlowButtons::Show(bool disableInputBlocker) {
  // Refreshed here as well, because what restart depends on may have changed since the last turn
  // event.
  SetButtonsInteractable();
  if (FadePanel* fade = _fadePanel.get()) fade->Darken(_transitionTime);
  if (engine::GameObject* blocker = _fadePanelBlocker.get()) blocker->SetActive(true);
  if (disableInputBlocker) {
    if (InputBlocker* inputBlocker = _inputBlocker.get()) inputBlocker->Disable();
  }
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    engine::Button* button = _buttons[i].get();
    if (button == nullptr) continue;
    // Activated before its routine starts, as Setup and the closing slide leave the button
    // inactive.
    button->gameObject().SetActive(true);
    StartRoutine(IE_Move(button, engine::Vector3{}, _buttonPositions[i], false));
  }
  // Set as the slide starts, not when it ends: the flag tells which way the next toggle goes, the
  // busy flag when it may go.
  _buttonsShown = true;
}

void BattleFlowButtons::Hide() {
  if (FadePanel* fade = _fadePanel.get()) fade->Brighten(_transitionTime);
  if (engine::GameObject* blocker = _fadePanelBlocker.get()) blocker->SetActive(false);
  // Whichever way the menu was opened, the block's picture comes back.
  if (InputBlocker* inputBlocker = _inputBlocker.get()) inputBlocker->Enable();
  for (auto& ref : _buttons) {
    engine::Button* button = ref.get();
    if (button == nullptr) continue;
    // Starts from where the button is now, and switches it off only on arrival so that the way
    // back stays visible.
    StartRoutine(IE_Move(button, button->transform().localPosition(), engine::Vector3{}, true));
  }
  _buttonsShown = false;
}

// Moves one button along the curve, a step per frame. With x the share of the transition that has
// passed, the place is from + (to - from) * a: from 0 to 200 with a curve value of 0.25 gives 50.
engine::Routine BattleFlowButtons::IE_Move(engine::Button* button, engine::Vector3 from, engine::Vector3 to,
                                           bool deactivateAtEnd) {
  _animationBusy = true;
  // The button may be destroyed between two frames, so it is looked up again after each wait; the
  // loop then ends and the busy flag is still cleared.
  engine::Ref<engine::Button> ref(button);
  // Unscaled time keeps the menu moving at its own pace when game time is slowed or stopped.
  const double start = time().unscaledTime();
  while (true) {
    engine::Button* moving = ref.get();
    if (moving == nullptr) break;
    const float x = static_cast<float>((time().unscaledTime() - start) / _transitionTime);
    const float a = _movementCurve.Evaluate(std::clamp(x, 0.0f, 1.0f));
    moving->transform().SetLocalPosition(from + (to - from) * a);
    // Tested after the position is set, so a late last frame, say x = 1.3, still places the button
    // at the curve's value for 1.
    if (x >= 1.0f) break;
    co_await engine::NextFrame{};
  }
  if (engine::Button* moved = ref.get(); moved != nullptr && deactivateAtEnd) moved->gameObject().SetActive(false);
  _animationBusy = false;
  // Raised for an opening only, and after the busy flag is cleared, so a listener may toggle the
  // menu at once.
  if (!deactivateAtEnd) ButtonsOpened.Invoke();
}

BattleFlowButtons* BattleFlowButtons::Build(engine::GameObject* canvas, const std::vector<Entry>& entries,
                                            const char* menuButtonName, InputBlocker* inputBlocker,
                                            CardController* playerCardController) {
  using engine::Color;
  engine::Image* menuShade =
      ui_parts::Fill(ui_parts::Stretched(canvas, "Menu Shade"), Color{0.0f, 0.0f, 0.0f, 0.6f}, false);
  // The shade starts switched off and is handed to the fade panel, which Show and Hide darken and
  // brighten.
  menuShade->SetEnabled(false);
  auto* menuFade = menuShade->gameObject().AddComponent<FadePanel>();
  menuFade->Setup(menuShade);
  // Fully transparent, it covers the whole canvas while the menu is open, so a click beside the
  // buttons closes the menu.
  engine::Image* catcher = ui_parts::Fill(ui_parts::Stretched(canvas, "Menu Catcher"), Color::Clear(), true);
  engine::GameObject* menuSafeArea = ui_parts::SafeArea(canvas, "Menu Safe Area");
  engine::GameObject* menuCentre =
      ui_parts::Place(menuSafeArea, "Menu Centre", {0.0f, 1.0f}, {110.0f, -110.0f}, {10.0f, 10.0f});
  auto* flow = canvas->AddComponent<BattleFlowButtons>();
  // The callbacks below hold this reference instead of the pointer, so a click after the menu is
  // gone finds null.
  engine::Ref<BattleFlowButtons> flowRef(flow);
  std::vector<engine::Button*> menuButtons;
  // Buttons stack downwards 140 apart: four entries get y = -170, -310, -450 and -590. At a height
  // of 110 that leaves a gap of 30.
  float y = -170.0f;
  for (const Entry& entry : entries) {
    // The menu closes before the entry's action runs.
    auto action = [flowRef, then = entry.action] {
      if (BattleFlowButtons* f = flowRef.get(); f != nullptr && f->buttonsShown()) f->ShowOrHide(false);
      then();
    };
    engine::Button* button =
        ui_parts::MakeButton(menuCentre, std::string("Menu ") + entry.name, entry.key, {0.5f, 0.5f}, {200.0f, y},
                             {360.0f, 110.0f}, HexColor("#34495E"), std::move(action));
    menuButtons.push_back(button);
    y -= 140.0f;
  }
  flow->Setup(menuFade, menuButtons, &catcher->gameObject(), inputBlocker, playerCardController);
  catcher->gameObject().AddComponent<engine::Button>()->onClick.Add([flowRef] {
    if (BattleFlowButtons* f = flowRef.get()) f->ShowOrHide(false);
  });
  ui_parts::MakeButton(menuSafeArea, menuButtonName, "id_menu", {0.0f, 1.0f}, {110.0f, -70.0f}, {180.0f, 90.0f},
                       HexColor("#2C3E50"), [flowRef] {
                         if (BattleFlowButtons* f = flowRef.get()) f->ShowOrHide(false);
                       });
  return flow;
}

// The order of the entries matters: restartButton and endTurnButton find theirs by index, so
// inserting or moving an entry here means changing those indices too.
BattleFlowButtons* BattleFlowButtons::BuildBattleMenu(engine::GameObject* menuCanvas, engine::GameObject* openerCanvas,
                                                      const BattleSceneBuilder::Battle& battle,
                                                      CombatSettingsDisplay* settings, QuitBattleDisplay* quit,
                                                      const char* menuButtonName) {
  engine::Ref<CombatSettingsDisplay> settingsRef(settings);
  engine::Ref<QuitBattleDisplay> quitRef(quit);
  CardController* player = battle.player;
  const std::vector<Entry> entries{
      {"Settings", "id_settings", [settingsRef] { Open(settingsRef.get()); }},
      {"Quit", "id_quit",
       [quitRef] {
         // Quit and restart share one screen, so its mode is set on each click, before it is
         // shown; otherwise it would keep the mode of the last use.
         if (QuitBattleDisplay* q = quitRef.get()) q->SetRestartUI(false);
         Open(quitRef.get());
       }},
      {"Restart", "id_restart",
       [quitRef] {
         if (QuitBattleDisplay* q = quitRef.get()) q->SetRestartUI(true);
         Open(quitRef.get());
       }},
      {"End turn", "id_end_turn", [player] { player->EndTurnClicked(); }},
  };
  BattleFlowButtons* flow = Build(menuCanvas, entries, menuButtonName, battle.inputBlocker, battle.player);
  // During the opponent's turn the battle blocks input: this opener lies above the block.
  ShowHideBattleFlowButtonsCanvas::Build(openerCanvas, flow, battle.enemy);
  return flow;
}

}  // namespace vestrel

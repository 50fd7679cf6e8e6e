/*
 * Shows and hides a button that opens the battle menu, following the turn events of one card
 * controller. Build makes the button and passes it to Setup, which hides it. Start then subscribes
 * to the controller's events, and OnDestroy takes the listeners off again.
 */
#include "game/battle/view/ShowHideBattleFlowButtonsCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/battle/view/BattleFlowButtons.h"
#include "game/ui/general/UiParts.h"
#include "game/battle/view/CardController.h"
#include "game/ui/general/HexColor.h"

namespace vestrel {

void ShowHideBattleFlowButtonsCanvas::Setup(engine::GameObject* showHideButton, CardController* aiCardController) {
  _showHideButton = engine::Ref<engine::GameObject>(showHideButton);
  _aiCardController = engine::Ref<CardController>(aiCardController);
  DisableShowHideButton();
}

void ShowHideBattleFlowButtonsCanvas::Start() {
  // Setup must have run by now: without a controller nothing is subscribed, and the turns never
  // switch the button.
  if (CardController* ai = _aiCardController.get()) {
    ai->TurnStarted.Add(this, [this] { EnableShowHideButton(); });
    ai->TurnEnded.Add(this, [this] { DisableShowHideButton(); });
  }
}

void ShowHideBattleFlowButtonsCanvas::OnDestroy() {
  if (CardController* ai = _aiCardController.get()) {
    // The listeners capture this, so they have to go before the component does. They were added
    // under this as their owner, which is what Remove is given.
    ai->TurnStarted.Remove(this);
    ai->TurnEnded.Remove(this);
  }
}

void ShowHideBattleFlowButtonsCanvas::EnableShowHideButton() {
  if (engine::GameObject* button = _showHideButton.get()) button->SetActive(true);
}

void ShowHideBattleFlowButtonsCanvas::DisableShowHideButton() {
  if (engine::GameObject* button = _showHideButton.get()) button->SetActive(false);
}

ShowHideBattleFlowButtonsCanvas* ShowHideBattleFlowButtonsCanvas::Build(engine::GameObject* canvas,
                                                                        BattleFlowButtons* menu,
                                                                        CardController* aiCardController) {
  // The click looks the menu up through this reference, so a press after the menu is gone has no
  // effect.
  engine::Ref<BattleFlowButtons> flowRef(menu);
  engine::Button* opener =
      ui_parts::MakeButton(ui_parts::SafeArea(canvas, "Opener Safe Area"), "Menu Opener", "id_menu", {0.0f, 1.0f},
                           {110.0f, -70.0f}, {180.0f, 90.0f}, HexColor("#2C3E50"), [flowRef] {
                             if (BattleFlowButtons* f = flowRef.get()) f->ShowOrHide(true);
                           });
  auto* canvasSwitch = canvas->AddComponent<ShowHideBattleFlowButtonsCanvas>();
  canvasSwitch->Setup(&opener->gameObject(), aiCardController);
  return canvasSwitch;
}

}  // namespace vestrel

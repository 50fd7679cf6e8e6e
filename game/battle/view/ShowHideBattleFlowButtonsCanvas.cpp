#include "game/battle/view/ShowHideBattleFlowButtonsCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/battle/view/BattleFlowButtons.h"
#include "game/battle/view/BattleWidgets.h"
#include "game/battle/view/CardController.h"
#include "game/ui/general/HexColor.h"

namespace vestrel {

void ShowHideBattleFlowButtonsCanvas::Setup(engine::GameObject* showHideButton, CardController* aiCardController) {
  _showHideButton = engine::Ref<engine::GameObject>(showHideButton);
  _aiCardController = engine::Ref<CardController>(aiCardController);
  DisableShowHideButton();
}

void ShowHideBattleFlowButtonsCanvas::Start() {
  if (CardController* ai = _aiCardController.get()) {
    ai->TurnStarted.Add(this, [this] { EnableShowHideButton(); });
    ai->TurnEnded.Add(this, [this] { DisableShowHideButton(); });
  }
}

void ShowHideBattleFlowButtonsCanvas::OnDestroy() {
  if (CardController* ai = _aiCardController.get()) {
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

ShowHideBattleFlowButtonsCanvas* ShowHideBattleFlowButtonsCanvas::Build(engine::Scene& scene, engine::GameObject* canvas,
                                                                        BattleFlowButtons* menu,
                                                                        CardController* aiCardController) {
  using namespace battle_widgets;
  engine::Ref<BattleFlowButtons> flowRef(menu);
  engine::Button* opener = MakeButton(scene, SafeArea(scene, canvas, "Opener Safe Area"), "Menu Opener", "id_menu",
                                      {110.0f, -70.0f}, {180.0f, 90.0f}, HexColor("#2C3E50"),
                                      [flowRef] {
                                        if (BattleFlowButtons* f = flowRef.get()) f->ShowOrHide(true);
                                      },
                                      {0.0f, 1.0f});
  auto* canvasSwitch = canvas->AddComponent<ShowHideBattleFlowButtonsCanvas>();
  canvasSwitch->Setup(&opener->gameObject(), aiCardController);
  return canvasSwitch;
}

}  // namespace vestrel

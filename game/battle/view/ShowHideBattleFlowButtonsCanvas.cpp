#include "game/battle/view/ShowHideBattleFlowButtonsCanvas.h"

#include "engine/core/GameObject.h"
#include "game/battle/view/CardController.h"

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

}  // namespace vestrel

/*
 * Keeps an end-turn button's state in step with the battle by asking for it every LateUpdate
 * instead of listening for changes. Build creates the button and attaches this component to it,
 * and Setup connects the click. Refresh and Clicked share the test in Usable, so what the button
 * shows and what a click may do follow one rule.
 */
#include "game/battle/view/EndTurnButton.h"

#include "engine/ui/Button.h"
#include "game/battle/view/CardController.h"
#include "game/ui/general/InputBlocker.h"
#include "engine/core/GameObject.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

void EndTurnButton::Setup(engine::Button* button, CardController* playerCardController, InputBlocker* inputBlocker) {
  _button = engine::Ref<engine::Button>(button);
  _playerCardController = engine::Ref<CardController>(playerCardController);
  _inputBlocker = engine::Ref<InputBlocker>(inputBlocker);
  if (button != nullptr) button->onClick.Add(this, [this] { Clicked(); });
  // Gives the button its right state at once, without waiting for the first LateUpdate.
  Refresh();
}

// A missing player makes the button unusable, while a missing input blocker counts as not
// blocking.
bool EndTurnButton::Usable(const CardController* player, const InputBlocker* inputBlocker) {
  if (player == nullptr || !player->turnActive() || player->battleFinished()) return false;
  return inputBlocker == nullptr || !inputBlocker->blockingActive();
}

void EndTurnButton::Refresh() {
  if (engine::Button* button = _button.get()) {
    button->SetInteractable(Usable(_playerCardController.get(), _inputBlocker.get()));
  }
}

void EndTurnButton::Clicked() {
  CardController* player = _playerCardController.get();
  // The click may come in the frame the block went up: ask again.
  if (!Usable(player, _inputBlocker.get())) return;
  player->EndTurnClicked();
}

EndTurnButton* EndTurnButton::Build(engine::GameObject* parent, const char* name, CardController* playerCardController,
                                    InputBlocker* inputBlocker) {
  engine::Button* button = ui_parts::MakeButton(parent, name, "id_end_turn", {1.0f, 0.5f}, {-150.0f, 0.0f},
                                                {260.0f, 110.0f}, HexColor("#D35400"), nullptr);
  auto* endTurn = button->gameObject().AddComponent<EndTurnButton>();
  endTurn->Setup(button, playerCardController, inputBlocker);
  return endTurn;
}

}  // namespace vestrel

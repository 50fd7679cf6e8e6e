/*
 * Answers a tap during the other side's turn by looking up what lies under the tapped point and
 * raising a refusal when it is one of the player's cards. Nothing is answered until Setup has
 * supplied both the player and the card test.
 */
#include "game/battle/view/OutOfTurnTap.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UISystem.h"
#include "game/cards/ActionNotPossibleReason.h"
#include "game/battle/view/CardController.h"

namespace vestrel {

void OutOfTurnTap::Setup(CardController* player, IsPlayersCard isPlayersCard) {
  _player = engine::Ref<CardController>(player);
  _isPlayersCard = std::move(isPlayersCard);
}

void OutOfTurnTap::OnPointerClick(engine::PointerEventData& eventData) {
  // A click that belongs to a drag is no tap and gets no refusal.
  if (eventData.dragging) return;
  Refuse(eventData.position);
}

bool OutOfTurnTap::Refuse(engine::Vector2 screenPoint) {
  CardController* player = _player.get();
  // In the own turn the block only waits for a running action; after the result nothing is asked.
  if (player == nullptr || !_isPlayersCard || player->turnActive() || player->battleFinished()) return false;
  const engine::UISystem* ui = engine::UISystem::For(*this);
  if (ui == nullptr) return false;
  // The hits are tried in turn, so a card beneath another graphic still counts; the first match
  // ends the loop, and one tap raises one refusal at most.
  for (const engine::RaycastResult& hit : ui->RaycastAll(screenPoint)) {
    const engine::GameObject* object = hit.gameObject.get();
    if (object != nullptr && _isPlayersCard(*object)) {
      player->ActionNotPossible.Invoke(ActionNotPossibleReason::NotYourTurn);
      return true;
    }
  }
  return false;
}

}  // namespace vestrel

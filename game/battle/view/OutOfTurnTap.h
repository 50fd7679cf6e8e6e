#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class CardController;

// Sits on the input block's picture. In the other side's turn the block takes every tap, so a tap
// on one of the player's own cards would do nothing with no word: this answers it with the
// "not your turn" refusal, as a play or a skill out of turn is answered everywhere else.
class OutOfTurnTap : public engine::Component, public engine::IPointerClickHandler {
public:
  // Whether a graphic hit by a tap belongs to one of the player's cards (hand or board).
  using IsPlayersCard = std::function<bool(const engine::GameObject&)>;

  void Setup(CardController* player, IsPlayersCard isPlayersCard);

  void OnPointerClick(engine::PointerEventData& eventData) override;
  // True when a tap there is refused as out of turn (and the refusal was raised).
  bool Refuse(engine::Vector2 screenPoint);

private:
  engine::Ref<CardController> _player;
  IsPlayersCard _isPlayersCard;
};

}  // namespace vestrel

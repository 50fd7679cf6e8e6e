#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/battle/view/DraggableCard.h"

namespace vestrel {

class CardStack;
class VestrelCard;

// The player's deck pile as a drag source: pressing takes the top card, dragging it far enough
// draws (once per press), a refused draw shows its reason and the card returns.
class DeckDragReceiver : public DraggableCard {
public:
  static constexpr float MIN_DRAW_DISTANCE = 0.4f;

  void Setup(CardStack* deck, Hand* playerHand, CardController* cardController);
  // The pointer went down on the deck.
  void SetVestrelCard(engine::Vector3 pointerScenePosition);
  void OnDrag(engine::Vector3 pointerScenePosition) override;
  void OnEndDrag() override;
  bool cardDrawn() const { return _cardDrawn; }

private:
  CardStack* _deck = nullptr;
  engine::Ref<VestrelCard> _grip;
  bool _cardDrawn = false;
};

}  // namespace vestrel

#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace vestrel {

class CardController;
class CardStack;
class Field;
class Hand;
class InputBlocker;
class VestrelCard;

// Marks the player's cards that can act right now: hand cards that can be played, creatures with a
// possible skill, the deck top when a draw is affordable. The marks show whenever the player's
// input becomes free and go whenever it is blocked; the battle holds the block while actions run
// and during the opponent's turn, so the marks show exactly while the player can act.
class CardHighlighter : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<CardHighlighter>(*this); }

  // The highlighter becomes the block's only listener of both changes.
  void Setup(InputBlocker* inputBlocker, CardController* playerCardController);

  std::vector<VestrelCard*> handCards() const;
  std::vector<VestrelCard*> fieldCards() const;
  // The deck's top carries its mark on the pile (it has no view of its own).
  CardStack* playerDeck() const { return _playerDeck; }

  // Nothing while the player's setting is off.
  void ShowCardHighlights();
  // Clears every mark, whatever the setting.
  void RemoveCardHighlights();
  // After each change of the setting: on, the marks show at once unless input is blocked; off,
  // they go.
  void HighlightSettingUpdated();

  // After every show or clear of the marks: a drawn board redraws them.
  engine::Event<> MarksChanged;

private:
  InputBlocker* _inputBlocker = nullptr;
  CardController* _playerCardController = nullptr;
  Hand* _playerHand = nullptr;
  Field* _playerField = nullptr;
  CardStack* _playerDeck = nullptr;
};

}  // namespace vestrel

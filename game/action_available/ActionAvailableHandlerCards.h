#pragma once

#include <memory>

#include "game/action_available/ActionAvailableHandler.h"
#include "game/cards/CardType.h"

namespace vestrel {

// Marks a collection tab while some card of its type is newly unlocked.
class ActionAvailableHandlerCards : public ActionAvailableHandler {
public:
  ActionAvailableHandlerCards() = default;
  ~ActionAvailableHandlerCards() override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ActionAvailableHandlerCards>(*this); }

  void SetCardType(CardType cardType) { _cardType = cardType; }
  void UpdateMark() override;

protected:
  void SetListeners() override;
  void RemoveListeners() override;

private:
  CardType _cardType = CardType::Creature;
};

}  // namespace vestrel

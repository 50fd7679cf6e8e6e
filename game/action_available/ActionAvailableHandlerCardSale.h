#pragma once

#include <memory>

#include "game/action_available/ActionAvailableHandler.h"

namespace vestrel {

class PlayerData;

// Marks the card shop while today's free rare card can still be taken.
class ActionAvailableHandlerCardSale : public ActionAvailableHandler {
public:
  ActionAvailableHandlerCardSale() = default;
  ActionAvailableHandlerCardSale(const ActionAvailableHandlerCardSale& other) : ActionAvailableHandler(other) {}
  ~ActionAvailableHandlerCardSale() override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ActionAvailableHandlerCardSale>(*this); }

  void UpdateMark() override;

protected:
  void SetListeners() override;
  void RemoveListeners() override;

private:
  // The profile listened to; a replaced save object is never touched again.
  PlayerData* _player = nullptr;
};

}  // namespace vestrel

#pragma once

#include <memory>

#include "game/action_available/ActionAvailableHandler.h"

namespace vestrel {

class Inventory;

// Marks the inventory button while some held item can be used from the inventory now.
class ActionAvailableHandlerInventory : public ActionAvailableHandler {
public:
  ActionAvailableHandlerInventory() = default;
  ActionAvailableHandlerInventory(const ActionAvailableHandlerInventory& other) : ActionAvailableHandler(other) {}
  ~ActionAvailableHandlerInventory() override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ActionAvailableHandlerInventory>(*this); }

  void UpdateMark() override;

protected:
  void SetListeners() override;
  void RemoveListeners() override;

private:
  Inventory* _inventory = nullptr;
};

}  // namespace vestrel

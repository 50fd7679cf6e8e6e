#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/action_available/ActionAvailableHandler.h"

namespace vestrel {

class ItemBox;

// Marks one item tile while the stack it shows could be used from the inventory now (a card item
// or a chest, in the amount one use takes); it follows every item the tile is given.
class ActionAvailableHandlerItemBox : public ActionAvailableHandler {
public:
  ActionAvailableHandlerItemBox() = default;
  ActionAvailableHandlerItemBox(const ActionAvailableHandlerItemBox& other) : ActionAvailableHandler(other), _itemBox(other._itemBox) {}
  ~ActionAvailableHandlerItemBox() override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ActionAvailableHandlerItemBox>(*this); }

  // A red dot at the tile's top left corner, driven by a new handler on the tile.
  static ActionAvailableHandlerItemBox* AddTo(ItemBox* itemBox);

  // Set before the handler starts; a later change moves the listener to the new tile.
  void SetItemBox(ItemBox* itemBox);
  void UpdateMark() override;

protected:
  void RemapReferences(const engine::CloneMap& map) override;
  void SetListeners() override;
  void RemoveListeners() override;

private:
  engine::Ref<ItemBox> _itemBox;
  engine::Ref<ItemBox> _listenedBox;
  bool _listening = false;  // between SetListeners and RemoveListeners
};

}  // namespace vestrel

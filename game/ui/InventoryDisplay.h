#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/items/ItemData.h"

namespace vestrel {

class ItemBox;
class ItemDisplay;
class TextHeaders;

// The inventory screen's grid: four tabs (all, resources, card items, maze items) filling a fixed
// set of item boxes from the player's stacks; a tap opens the item popup, with the use actions when
// the item can be used from the inventory. Redraws on every inventory change while shown.
class InventoryDisplay : public engine::Component {
public:
  static constexpr int ALL_TAB = 0;
  static constexpr int RESOURCES_TAB = 1;
  static constexpr int CARDS_TAB = 2;
  static constexpr int MICTLAN_TAB = 3;

  void Setup(TextHeaders* headers, std::vector<ItemBox*> inventoryItems, ItemDisplay* itemDisplay);

  void UpdateDisplay(int tabNr);
  void UpdateDisplay() { UpdateDisplay(_activeTabNr); }
  void ShowAllItems();
  void ShowResourceItems();
  void ShowCardItems();
  void ShowCrystalCaveItems();
  void SetInventoryItems(const std::vector<ItemData>& items);
  void OnItemBoxClicked(ItemBox* box);
#ifndef NDEBUG
  // A cheat for trying screens out: 10000 each of five random items. Not in release builds.
  void AddRandomItems();
#endif

  int activeTabNr() const { return _activeTabNr; }
  // Displayable stacks that found no box (more stacks than the grid holds).
  int itemsNotShown() const { return _itemsNotShown; }

protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<TextHeaders> _headers;
  std::vector<engine::Ref<ItemBox>> _inventoryItems;
  engine::Ref<ItemDisplay> _itemDisplay;
  int _activeTabNr = 0;
  int _itemsNotShown = 0;
};

}  // namespace vestrel

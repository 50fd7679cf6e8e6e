#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/items/ItemData.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace vestrel {

// The list of everything the run collected, resources first, then card items, then maze items
// (the order of the stacks kept within a kind); refreshed every time it is shown.
class ItemsCollectedDisplay : public engine::Component {
public:
  static std::vector<ItemData> SortedItems(const std::vector<ItemData>& collected);

  void Setup(engine::GameObject* panel, engine::Text* list) {
    _panel = panel;
    _list = list;
  }
  void Show();
  void Hide();
  void SetUI();

private:
  engine::GameObject* _panel = nullptr;
  engine::Text* _list = nullptr;
};

}  // namespace vestrel

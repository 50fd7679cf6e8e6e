#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/items/ItemData.h"
#include "game/ui/general/MenuDisplay.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class ItemBox;
class TextLocalizerUI;

// The popup of a campaign chest: its stars out of 30 with a fill, and its three rewards, each
// claimable once its threshold (10, 20, 30 stars) is reached; a claim goes straight into the inventory.
class ChestRewardsDisplay : public MenuDisplay {
public:
  // Builds the popup on its own object over parent (stretched), hidden until shown.
  static ChestRewardsDisplay* Create(engine::GameObject* parent);

  void Show(int chestNumber, std::function<void()> onRewardClaimed);
  void SetUI();
  void Close();
  void OnItemBoxClick(ItemBox* box);
  // The box's place among the three, or -1.
  int GetItemBoxIndex(const ItemBox* box) const;

  void EscapeKeyPressed() override { Close(); }

  bool shown() const;
  int chestNumber() const { return _chestNumber; }
  ItemBox* itemBox(int index) const;
  float fillShown() const;

private:
  void Build();
  engine::Ref<engine::GameObject> _root;
  engine::Ref<TextLocalizerUI> _titleText;
  engine::Ref<engine::Text> _starsAmountText;
  engine::Ref<engine::Image> _progressBar;
  std::array<engine::Ref<ItemBox>, 3> _itemBoxes;
  std::vector<ItemData> _rewards;
  int _chestNumber = 1;
  std::function<void()> _OnRewardClaimed;
};

}  // namespace vestrel

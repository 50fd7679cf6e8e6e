#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class ItemSO;
class RankRewardData;

// One band of the weekly rewards on the arena's information panel: its ranks and what it pays
// (jade first, arena tokens second). A tap on an item opens its detail popup.
class RankRewardsDisplay : public engine::Component {
public:
  struct ItemBoxParts {
    engine::Image* icon = nullptr;
    engine::Text* amount = nullptr;
  };
  std::unique_ptr<Component> Clone() const override { return std::make_unique<RankRewardsDisplay>(*this); }

  void Setup(engine::Text* rankText, std::array<ItemBoxParts, 2> itemBoxes) {
    _rankText = rankText;
    _itemBoxes = itemBoxes;
  }
  void SetUI(const RankRewardData& band);
  const ItemSO* itemShown(int box) const { return box >= 0 && box < 2 ? _items[static_cast<std::size_t>(box)] : nullptr; }
  std::function<void(const ItemSO&)> showItemDisplay;
  void ShowItemDisplay(int box);

private:
  engine::Text* _rankText = nullptr;
  std::array<ItemBoxParts, 2> _itemBoxes{};
  std::array<const ItemSO*, 2> _items{};
};

}  // namespace vestrel

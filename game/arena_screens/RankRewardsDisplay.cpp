/*
 * Draws one reward band and remembers its items, so that a later tap on a box can open the right
 * one.
 */
#include "game/arena_screens/RankRewardsDisplay.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/general/RankRewardData.h"
#include "game/items/ItemSO.h"

namespace vestrel {

void RankRewardsDisplay::SetUI(const RankRewardData& band) {
  if (_rankText != nullptr) _rankText->SetText(band.GetRankText());
  // The band must supply an entry for every box, since the loop indexes the rewards by box without
  // checking their count.
  const auto rewards = band.GetRewards();
  for (std::size_t i = 0; i < _itemBoxes.size(); ++i) {
    _items[i] = rewards[i].itemSO();
    if (_itemBoxes[i].icon != nullptr && _items[i] != nullptr) _itemBoxes[i].icon->SetTexturePath(_items[i]->icon());
    if (_itemBoxes[i].amount != nullptr) _itemBoxes[i].amount->SetText(std::to_string(rewards[i].amount()));
  }
}

void RankRewardsDisplay::ShowItemDisplay(int box) {
  // A box number out of range, a box without an item or an unset callback makes the tap do
  // nothing.
  if (const ItemSO* item = itemShown(box); item != nullptr && showItemDisplay) showItemDisplay(*item);
}

}  // namespace vestrel

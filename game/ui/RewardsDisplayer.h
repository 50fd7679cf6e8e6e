#pragma once

#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "game/items/ItemData.h"
#include "game/localisation/LocalisedString.h"
#include "game/ui/general/CanvasDisplay.h"

namespace vestrel {

class ItemReward;
class PopupBackground;
class RewardsPreview;
class TextLocalizerUI;

// The common rewards popup. Whatever hands out items through it (battle rewards, harvests,
// compensations, codes, the maze's end, weekly rewards) calls ShowAndAdd: the rewards are parked in
// the save as the inventory's unclaimed rewards before the popup shows, and become the player's
// items only when the claim button is pressed, exactly once. Rewards left unclaimed (the app was
// closed) come back on the next home start through ShowUnclaimedRewards.
//
//   rewardsDisplayer->ShowAndAdd(harvest);                       // a list of stacks
//   rewardsDisplayer->Show(loot, LocalisedString("id_forest_loot")); // with a line under them
class RewardsDisplayer : public CanvasDisplay {
public:
  void SetParts(PopupBackground* popupBackground, RewardsPreview* rewardsPreview, TextLocalizerUI* extraText);

  void ShowAndAdd(std::span<const ItemData> itemData);
  void Show(std::span<const ItemData> itemData, const LocalisedString& localisedString);
  void Show(std::span<const ItemReward> itemRewards);
  void Show(const ItemData& item) { ShowAndAdd(std::span<const ItemData>(&item, 1)); }
  // Shows what waits unclaimed in the inventory; changes nothing.
  void ShowUnclaimedRewards();
  void ClaimRewards();

  bool rewardsClaimed() const { return _rewardsClaimed; }
  bool isOpen() const;
  const std::vector<ItemData>& shownRewards() const { return _shown; }

protected:
  void OnAfterEnable() override;

private:
  void Present(std::span<const ItemData> itemData);
  void CloseAfterClaim();

  engine::Ref<PopupBackground> _popupBackground;
  engine::Ref<RewardsPreview> _rewardsPreview;
  engine::Ref<TextLocalizerUI> _extraText;
  std::vector<ItemData> _shown;
  bool _rewardsClaimed = false;
  bool _wired = false;
};

}  // namespace vestrel

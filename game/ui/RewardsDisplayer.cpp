#include "game/ui/RewardsDisplayer.h"

#include "engine/core/GameObject.h"
#include "game/items/ItemReward.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/PopupBackground.h"
#include "game/ui/general/RewardsPreview.h"

namespace vestrel {

void RewardsDisplayer::SetParts(PopupBackground* popupBackground, RewardsPreview* rewardsPreview,
                                TextLocalizerUI* extraText) {
  _popupBackground = popupBackground;
  _rewardsPreview = rewardsPreview;
  _extraText = extraText;
}

void RewardsDisplayer::OnAfterEnable() {
  if (_wired) return;
  _wired = true;
  // A tap beside the popup or the back key claims too: shown rewards are never left behind by
  // accident, and the claim is still counted once.
  if (FadePanel* panel = fadePanel()) panel->_OnClick.Add(this, [this] { ClaimRewards(); });
}

bool RewardsDisplayer::isOpen() const {
  const engine::GameObject* canvas = _canvas.get();
  return canvas != nullptr && canvas->activeInHierarchy();
}

void RewardsDisplayer::Present(std::span<const ItemData> itemData) {
  _shown.clear();
  for (const ItemData& stack : itemData) {
    if (stack.isValid() && stack.amount() != 0) _shown.push_back(stack);
  }
  _rewardsClaimed = false;
  if (TextLocalizerUI* extra = _extraText.get()) extra->gameObject().SetActive(false);
  CanvasDisplay::Show();
  if (RewardsPreview* preview = _rewardsPreview.get()) preview->SetRewards(_shown, false);
}

void RewardsDisplayer::ShowAndAdd(std::span<const ItemData> itemData) {
  // Parked and written before anything shows: a crash from here on finds them in the save, and
  // rewards still waiting from an earlier showing become the player's first.
  const std::vector<ItemData> rewards(itemData.begin(), itemData.end());
  SaveMaster::inventory().SetUnclaimedRewards(rewards);
  SaveMaster::SaveData();
  Present(rewards);
}

void RewardsDisplayer::Show(std::span<const ItemData> itemData, const LocalisedString& localisedString) {
  ShowAndAdd(itemData);
  if (TextLocalizerUI* extra = _extraText.get()) {
    extra->gameObject().SetActive(true);
    extra->SetLocalisedString(localisedString);
  }
}

void RewardsDisplayer::Show(std::span<const ItemReward> itemRewards) {
  std::vector<ItemData> stacks;
  stacks.reserve(itemRewards.size());
  for (const ItemReward& reward : itemRewards) stacks.push_back(reward.itemData());
  ShowAndAdd(stacks);
}

void RewardsDisplayer::ShowUnclaimedRewards() {
  const std::vector<ItemData> waiting = SaveMaster::inventory().unclaimedRewards();
  Present(waiting);
}

void RewardsDisplayer::ClaimRewards() {
  if (_rewardsClaimed) return;
  _rewardsClaimed = true;
  // The inventory's list empties as the stacks join the items, so no other showing of the same
  // rewards can add them again.
  SaveMaster::inventory().ClaimSavedRewards();
  CloseAfterClaim();
}

void RewardsDisplayer::CloseAfterClaim() {
  PopupBackground* popup = _popupBackground.get();
  if (popup == nullptr) {
    Hide();
    return;
  }
  if (popup->animationBusy()) {
    // Still opening: close once it is open.
    popup->IsOpened = [this] { CloseAfterClaim(); };
    return;
  }
  popup->IsClosed = [this] { Hide(); };
  popup->Close();
}

}  // namespace vestrel

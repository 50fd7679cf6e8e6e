/*
 * Draws one day's tile and turns a tap on it into a claim: SetUI hands the box a callback, and
 * ItemBoxClicked lets LoginRewards decide before any sound or claimed look follows.
 */
#include "game/login_rewards/LoginReward.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/login_rewards/LoginRewards.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/ItemBox.h"

namespace vestrel {

// Clone copies the references as they are, so until remapped a copied tile points at the
// original's box and text.
void LoginReward::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_itemBox);
  map.Remap(_dayText);
}

void LoginReward::Setup(ItemBox* itemBox, TextLocalizerUI* dayText) {
  _itemBox = itemBox;
  _dayText = dayText;
}

void LoginReward::SetUI(const ItemData& itemReward, int day, bool rewardAvailable, bool rewardClaimed) {
  _day = day;
  if (ItemBox* box = _itemBox.get()) {
    // The callback reads _day when tapped, so a tile reused for another day claims the new one.
    box->SetItem(itemReward, [this](ItemBox*) { ItemBoxClicked(); });
    box->SetAvailability(rewardAvailable, rewardClaimed);
  }
  if (_dayText.get() != nullptr) _dayText->SetLocalisedString(LocalisedString("id_login_day", static_cast<float>(day)));
}

void LoginReward::ItemBoxClicked() {
  if (!LoginRewards::Claim(_day)) {
    return;
  }
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Collect);
  // A tap on the tile has switched it to the claimed look already; a claim from elsewhere does here.
  if (ItemBox* box = _itemBox.get(); box != nullptr && box->displayMode() != ItemBox::DisplayMode::Claimed) box->SetClaimedUI();
}

}  // namespace vestrel

#include "game/login_rewards/LoginReward.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/ItemSO.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/login_rewards/LoginRewards.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/general/HexColor.h"

namespace vestrel {

void LoginReward::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_button);
  map.Remap(_image);
  map.Remap(_rewardText);
  map.Remap(_dayText);
  _listening = false;
}

void LoginReward::Setup(engine::Button* button, engine::Image* image, engine::Text* rewardText,
                        TextLocalizerUI* dayText) {
  _button = button;
  _image = image;
  _rewardText = rewardText;
  _dayText = dayText;
  if (!_listening && button != nullptr) {
    button->onClick.Add(this, [this] { ItemBoxClicked(); });
    _listening = true;
  }
}

void LoginReward::SetUI(const ItemData& itemReward, int day, bool rewardAvailable, bool rewardClaimed) {
  _day = day;
  if (_rewardText.get() != nullptr) {
    const ItemSO* item = itemReward.itemSO();
    const std::string name =
        item != nullptr ? item->itemName().value().value_or(itemReward.objectName()) : itemReward.objectName();
    _rewardText->SetText(itemReward.isValid() ? std::to_string(itemReward.amount()) + " " + name : std::string());
  }
  if (_dayText.get() != nullptr) _dayText->SetLocalisedString(LocalisedString("id_login_day", static_cast<float>(day)));
  const bool claimable = rewardAvailable && !rewardClaimed;
  if (_image.get() != nullptr) {
    _image->SetColor(rewardClaimed ? HexColor("#1E8449") : claimable ? HexColor("#F5B041") : HexColor("#566573"));
  }
  if (_button.get() != nullptr) _button->SetInteractable(claimable);
}

void LoginReward::ItemBoxClicked() {
  if (!LoginRewards::Claim(_day)) {
    return;
  }
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Collect);
  if (_image.get() != nullptr) _image->SetColor(HexColor("#1E8449"));
  if (_button.get() != nullptr) _button->SetInteractable(false);
}

}  // namespace vestrel

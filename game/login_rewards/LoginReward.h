#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/items/ItemData.h"

namespace vestrel {

class ItemBox;
class TextLocalizerUI;

// One day of the login rewards screen: the day number and its reward tile; an available, unclaimed
// day glows and takes a tap, which claims it; a claimed day shows so; any other day is greyed.
class LoginReward : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<LoginReward>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;
  void Setup(ItemBox* itemBox, TextLocalizerUI* dayText);

  void SetUI(const ItemData& itemReward, int day, bool rewardAvailable, bool rewardClaimed);
  void ItemBoxClicked();
  int day() const { return _day; }
  ItemBox* itemBox() const { return _itemBox.get(); }

private:
  engine::Ref<ItemBox> _itemBox;
  engine::Ref<TextLocalizerUI> _dayText;
  int _day = 0;
};

}  // namespace vestrel

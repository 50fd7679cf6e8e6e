#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/items/ItemData.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class TextLocalizerUI;

// One day of the login rewards screen: the day number and its reward; an available, unclaimed day
// glows and takes a tap, which claims it; a claimed day shows so; any other day is greyed.
class LoginReward : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<LoginReward>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;
  void Setup(engine::Button* button, engine::Image* image, engine::Text* rewardText, TextLocalizerUI* dayText);

  void SetUI(const ItemData& itemReward, int day, bool rewardAvailable, bool rewardClaimed);
  void ItemBoxClicked();
  int day() const { return _day; }

private:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _rewardText;
  engine::Ref<TextLocalizerUI> _dayText;
  int _day = 0;
  bool _listening = false;
};

}  // namespace vestrel

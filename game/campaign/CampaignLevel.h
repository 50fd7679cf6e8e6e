#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle/rules/BackgroundType.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace vestrel {

class StarIcon;

// One level button on the campaign map: open from the highest unlocked level down, with the level's
// three stars; a tap opens the level's preview with the battlefield this button is drawn on.
class CampaignLevel : public engine::Component {
public:
  using ShowPreview = std::function<void(int level, BackgroundType backgroundType)>;

  void Setup(engine::Button* battleButton, engine::Image* face, std::array<StarIcon*, 3> stars,
             BackgroundType backgroundType);
  void Configure(int level, ShowPreview showBattlePreview);
  void SetUI();
  void ButtonClicked();

  int level() const { return _level; }
  BackgroundType backgroundType() const { return _backgroundType; }
  bool interactable() const;

private:
  engine::Ref<engine::Button> _battleButton;
  engine::Ref<engine::Image> _face;
  std::array<engine::Ref<StarIcon>, 3> _starsIcons;
  BackgroundType _backgroundType = BackgroundType::Jungle;
  int _level = 0;
  ShowPreview _ShowBattlePreview;
};

}  // namespace vestrel

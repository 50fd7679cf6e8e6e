#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace vestrel {

class HeroSO;

// One hero's avatar button: its background shows whether it is the one clicked, a mark whether it
// is the selected hero and a lock whether the player does not own it. Used by the hero screen and
// the deck screens.
class HeroSelectButton : public engine::Component {
public:
  struct Parts {
    engine::Image* clickedBackground = nullptr;
    engine::Button* avatarButton = nullptr;
    engine::Image* avatarImage = nullptr;
    engine::GameObject* selectedIcon = nullptr;
    engine::GameObject* lockedIcon = nullptr;
  };

  // The avatar button as every screen draws it: a square of that size centred at position under
  // parent, the avatar on a plate coloured by the click state, the selected mark top right and a
  // lock over it all for a hero not owned.
  static HeroSelectButton* Build(engine::GameObject* parent, const char* name, engine::Vector2 position, float size,
                                 bool onlyInteractableWhenPurchased);

  // The button's click calls ButtonClicked.
  void Setup(const Parts& parts, engine::Color clickedColor, engine::Color notClickedColor,
             bool onlyInteractableWhenPurchased);

  const HeroSO* hero() const { return _hero; }
  void SetHero(const HeroSO* hero) { _hero = hero; }
  void SetUI(bool isClicked);
  void SetIsClickedUI(const HeroSO* heroShown);
  // The clicked colour of a deck's own hero, or of following the selected hero.
  void SetDynamicOrClickedColor(bool fixedColor);
  void ButtonClicked();

  bool isClicked() const { return _isClicked; }
  bool interactable() const;
  engine::Color clickedColor() const { return _clickedColor; }

  // One listener, assigned; raised only with a hero set.
  engine::Callback<const HeroSO*> OnClick;

private:
  engine::Ref<engine::Image> _clickedBackground;
  engine::Ref<engine::Button> _avatarButton;
  engine::Ref<engine::Image> _avatarImage;
  engine::Ref<engine::GameObject> _selectedIcon;
  engine::Ref<engine::GameObject> _lockedIcon;
  engine::Color _clickedColor = engine::Color::White();
  engine::Color _notClickedColor = engine::Color::White();
  const HeroSO* _hero = nullptr;
  bool _onlyInteractableWhenPurchased = false;
  bool _isClicked = false;
};

}  // namespace vestrel

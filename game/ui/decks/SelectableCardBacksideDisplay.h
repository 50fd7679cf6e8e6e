#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace vestrel {

// One card back of the card back popup: its picture as a button (usable only when the player owns
// the back) and the mark of the deck's current back.
class SelectableCardBacksideDisplay : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<SelectableCardBacksideDisplay>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::Button* backsideButton, engine::Image* backsideImage, engine::GameObject* selectedBackground);
  // Shows back backsideIndex; past the end of the list the widget hides.
  void SetUI(int selectedBacksideIndex, int backsideIndex);
  void OnClick();

  int backsideIndex() const { return _backsideIndex; }
  engine::Button* backsideButton() const { return _backsideButton.get(); }
  engine::GameObject* selectedBackground() const { return _selectedBackground.get(); }

  engine::Callback<int> BacksideClicked;

private:
  engine::Ref<engine::Button> _backsideButton;
  engine::Ref<engine::Image> _backsideImage;
  engine::Ref<engine::GameObject> _selectedBackground;
  int _backsideIndex = 0;
};

}  // namespace vestrel

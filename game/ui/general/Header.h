#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace vestrel {

// One header of a text tab bar: its rect, the background shown while selected and its text.
class Header : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Header>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::GameObject* selectedBackground, engine::Text* text);
  void SetSelectedUI(bool selected, engine::Color textColor);
  void SetPositionAndSize(float xPos, float width);

private:
  engine::Ref<engine::GameObject> _selectedBackground;
  engine::Ref<engine::Text> _text;
};

}  // namespace vestrel

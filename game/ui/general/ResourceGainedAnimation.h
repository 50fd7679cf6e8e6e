#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class ItemSO;

// A floating gain beside a counter: "+" and the amount with the item's icon, sinking and fading
// over ANIM_DURATION, then gone.
class ResourceGainedAnimation : public engine::Component {
public:
  static constexpr engine::Vector3 START_POS{0.0f, -30.0f, 0.0f};
  static constexpr engine::Vector3 END_POS{0.0f, -80.0f, 0.0f};
  static constexpr double ANIM_DURATION = 1.0;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<ResourceGainedAnimation>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::GameObject* parent, engine::Text* text, engine::Image* icon);
  void Show(int amount, const ItemSO* itemSO);

  engine::Text* text() const { return _text.get(); }
  engine::GameObject* movingPart() const { return _parent.get(); }

private:
  engine::Ref<engine::GameObject> _parent;
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Image> _icon;
};

}  // namespace vestrel

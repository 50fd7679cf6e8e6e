#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace vestrel {

// A star that is either filled or empty (campaign stars, ratings).
class StarIcon : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<StarIcon>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::GameObject* starEmpty, engine::GameObject* starFilled);
  void SetFilled(bool filled);

private:
  engine::Ref<engine::GameObject> _starEmpty;
  engine::Ref<engine::GameObject> _starFilled;
};

}  // namespace vestrel

#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/items/ItemData.h"

namespace engine {
class GameObject;
}

namespace vestrel {

// Lays reward item boxes out in one row, or in a top row of TOP_AMOUNT and a second row below.
// The boxes are filled by the owner (the home hub's item boxes).
class RewardsPreview : public engine::Component {
public:
  static constexpr float X_DIFFERENCE = 190.0f;
  static constexpr int TOP_AMOUNT = 3;

  using FillBox = std::function<void(engine::GameObject& box, const ItemData& item)>;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<RewardsPreview>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(std::vector<engine::GameObject*> itemBoxes, FillBox fillBox = {});
  void SetRewards(std::span<const ItemData> itemData, bool inOneLine);

  // Where box i of count goes.
  static engine::Vector2 BoxPosition(int index, int count, bool inOneLine);

private:
  std::vector<engine::Ref<engine::GameObject>> _itemBoxes;
  FillBox _fillBox;
};

}  // namespace vestrel

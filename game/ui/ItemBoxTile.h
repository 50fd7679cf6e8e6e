#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class ItemBox;

// Builds the item tile the home screens share: a light square with the item's icon, its amount
// below, the glow of a claimable entry and the tick of a claimed one.
struct ItemBoxTile {
  static ItemBox* Build(engine::GameObject* parent, const char* name, engine::Vector2 anchor, engine::Vector2 position,
                        float size, bool allowZeroAsNumber = false);
};

}  // namespace vestrel

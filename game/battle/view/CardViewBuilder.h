#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace vestrel {

class VestrelCardFace;

// Builds the scene parts of a card view (its VestrelCard and its face, wired) in the game's
// layout: the board, the hand, the piles and the card lists copy one of these.
class CardViewBuilder {
public:
  static constexpr engine::Vector2 CARD_SIZE{240.0f, 336.0f};
  static constexpr int MANA_PIPS = 6;
  static constexpr int STAR_ICONS = 5;

  // The view starts empty and hidden until a card is shown on it.
  static VestrelCardFace* Build(engine::Scene& scene, engine::GameObject* parent, const std::string& name = "Card");
};

}  // namespace vestrel

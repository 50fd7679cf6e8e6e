#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/HorizontalAlignment.h"
#include "game/ui/general/UiParts.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace vestrel {

class FadePanel;
class HeroSelectButton;
class LocalisedString;
class PopupBackground;
class TextButton;
class TextLocalizerUI;

// The small building blocks the hero, palace and merchant ship screens are made of.
namespace hub {

inline const engine::Color PANEL{0.957f, 0.922f, 0.851f, 1.0f};
inline const engine::Color INK{0.231f, 0.184f, 0.165f, 1.0f};
inline const engine::Color BAR{0.176f, 0.141f, 0.125f, 1.0f};
inline const engine::Color ACCENT{0.784f, 0.333f, 0.239f, 1.0f};
inline const engine::Color GREEN{0.180f, 0.490f, 0.310f, 1.0f};
inline const engine::Color GOLDEN{0.976f, 0.835f, 0.431f, 1.0f};

using ui_parts::Fill;
using ui_parts::Label;
using ui_parts::Localised;
using ui_parts::MakeTextButton;
using ui_parts::Place;
using ui_parts::Stretched;

struct Popup {
  engine::GameObject* root = nullptr;
  FadePanel* backdrop = nullptr;
  engine::GameObject* body = nullptr;
  PopupBackground* animation = nullptr;
};
// A canvas of its own with a dark backdrop and a body that scales in when it is switched on; the
// backdrop may brighten when tapped.
Popup MakePopup(engine::Scene& scene, const char* name, int sortingOrder, engine::Vector2 bodySize,
                bool brightenOnClick = false);

// A hero's avatar button with its clicked background, selected mark and lock.
HeroSelectButton* MakeHeroSelectButton(engine::GameObject* parent, const char* name, engine::Vector2 position,
                                       float size, bool onlyInteractableWhenPurchased);

}  // namespace hub
}  // namespace vestrel

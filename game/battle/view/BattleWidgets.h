#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace vestrel {

class FadePanel;
class TextLocalizerUI;

// The small pieces the battle's screens and heads-up texts are built from, drawn in code: placed
// boxes, fills, labels, localised lines, buttons and the darkening backdrop behind a screen.
namespace battle_widgets {

engine::GameObject* Place(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                          engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size);
engine::GameObject* Centre(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                           engine::Vector2 at, engine::Vector2 size);
engine::Image* Fill(engine::GameObject* object, engine::Color color, bool raycast = false);
engine::Image* FullScreen(engine::Scene& scene, const char* name, engine::GameObject* parent,
                          engine::Color color, bool raycast);
engine::Text* Label(engine::GameObject* object, const std::string& text, float size, engine::Color color,
                    bool bold = true);
// A localised line: shows its key's text in the chosen language.
TextLocalizerUI* LocalisedLabel(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                                engine::Vector2 at, engine::Vector2 size, float fontSize, engine::Color color);
TextLocalizerUI* Localise(engine::Text* text, const char* key);
// A caption that is a text key ("id_...") follows the player's language.
engine::Button* MakeButton(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                           const std::string& text, engine::Vector2 at, engine::Vector2 size,
                           engine::Color color, std::function<void()> action,
                           engine::Vector2 anchor = {0.5f, 0.5f});
// A backdrop that darkens behind a screen and closes it when tapped.
FadePanel* Backdrop(engine::Scene& scene, engine::GameObject* parent);
// The part of a canvas clear of a notch or rounded corner; corner buttons lie inside it.
engine::GameObject* SafeArea(engine::Scene& scene, engine::GameObject* canvas, const char* name);

}  // namespace battle_widgets

}  // namespace vestrel

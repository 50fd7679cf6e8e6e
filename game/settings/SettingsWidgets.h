#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/HorizontalAlignment.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace vestrel {

class CheckBox;
class LocalisedString;
class TextButton;
class TextLocalizerUI;

// The few building blocks the settings, account and login screens are drawn with.
namespace widgets {

inline constexpr float REFERENCE_WIDTH = 1080.0f;
inline constexpr float REFERENCE_HEIGHT = 1920.0f;

engine::GameObject* Place(engine::GameObject* parent, const char* name, engine::Vector2 anchor, engine::Vector2 position,
                          engine::Vector2 size);
engine::GameObject* Stretched(engine::GameObject* parent, const char* name);
engine::Image* Fill(engine::GameObject* object, engine::Color color, bool raycast = false);
engine::Text* Label(engine::GameObject* object, float size, engine::Color color,
                    engine::HorizontalAlignment align = engine::HorizontalAlignment::Center);
// A text from the table, redrawn when the language changes.
TextLocalizerUI* Localised(engine::GameObject* object, const LocalisedString& key, float size, engine::Color color,
                           engine::HorizontalAlignment align = engine::HorizontalAlignment::Center);
TextButton* Button(engine::GameObject* parent, const char* name, const LocalisedString& caption, engine::Vector2 anchor,
                   engine::Vector2 position, engine::Vector2 size, engine::Color color, std::function<void()> action);
// A labelled box whose tap toggles it; the row is the returned box's object.
CheckBox* CheckRow(engine::GameObject* parent, const char* name, const LocalisedString& caption, engine::Vector2 position,
                   engine::Color ink);
// A 0-to-1 slider with a fill and a handle.
engine::Slider* Slider(engine::GameObject* parent, const char* name, engine::Vector2 position, float width);

}  // namespace widgets
}  // namespace vestrel

#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/HorizontalAlignment.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class LocalisedString;
class TextButton;
class TextLocalizerUI;

// The smallest pieces screens built in code are made of: a placed or stretched object, a colour
// fill, a label, a text from the table and a button with a caption.
namespace ui_parts {

engine::GameObject* Place(engine::GameObject* parent, const char* name, engine::Vector2 anchor, engine::Vector2 position,
                          engine::Vector2 size);
engine::GameObject* Stretched(engine::GameObject* parent, const char* name);
engine::Image* Fill(engine::GameObject* object, engine::Color color, bool raycast = false);
engine::Text* Label(engine::GameObject* object, float size, engine::Color color,
                    engine::HorizontalAlignment align = engine::HorizontalAlignment::Center);
// A text from the table, redrawn when the language changes.
TextLocalizerUI* Localised(engine::GameObject* object, const LocalisedString& key, float size, engine::Color color,
                           engine::HorizontalAlignment align = engine::HorizontalAlignment::Center);
// A filled button with its caption at captionScale of its height.
TextButton* MakeTextButton(engine::GameObject* parent, const char* name, const LocalisedString& caption,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, engine::Color color,
                           std::function<void()> action, float captionScale = 0.42f);

}  // namespace ui_parts
}  // namespace vestrel

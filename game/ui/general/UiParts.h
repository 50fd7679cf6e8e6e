#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/HorizontalAlignment.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class FadePanel;
class LocalisedString;
class TextButton;
class TextLocalizerUI;

// The smallest pieces screens built in code are made of: a placed or stretched object, a colour
// fill, a label, a text from the table, buttons with a caption, the backdrop behind a screen and
// the part of a canvas clear of a notch.
namespace ui_parts {

engine::GameObject* Place(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size);
// Placed from the parent's middle.
engine::GameObject* Centre(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                           engine::Vector2 size);
engine::GameObject* Stretched(engine::GameObject* parent, const std::string& name);
engine::Image* Fill(engine::GameObject* object, engine::Color color, bool raycast = false);
engine::Text* Label(engine::GameObject* object, float size, engine::Color color,
                    engine::HorizontalAlignment align = engine::HorizontalAlignment::Center);
// A plain, centred label showing text.
engine::Text* Line(engine::GameObject* object, const std::string& text, float size, engine::Color color);
// A bold, centred label showing text.
engine::Text* Caption(engine::GameObject* object, const std::string& text, float size, engine::Color color);
// Shows key's text from the table in text, redrawn when the language changes (an empty key leaves
// the text to whoever sets one later).
TextLocalizerUI* Localise(engine::Text* text, const LocalisedString& key);
// A text from the table, redrawn when the language changes.
TextLocalizerUI* Localised(engine::GameObject* object, const LocalisedString& key, float size, engine::Color color,
                           engine::HorizontalAlignment align = engine::HorizontalAlignment::Center);
// The same as a bold, centred caption.
TextLocalizerUI* LocalisedCaption(engine::GameObject* object, const LocalisedString& key, float size,
                                  engine::Color color);
// A placed, filled button that runs action when clicked (none: no action).
engine::Button* FilledButton(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size, engine::Color color,
                             std::function<void()> action);
// A filled button with its caption at captionScale of its height.
TextButton* MakeTextButton(engine::GameObject* parent, const char* name, const LocalisedString& caption,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, engine::Color color,
                           std::function<void()> action, float captionScale = 0.42f);
// A filled button with a bold caption filling it: text as written, or a text key ("id_...") that
// follows the player's language.
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, const std::string& text,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, engine::Color color,
                           std::function<void()> action);
// A filled button with a plain caption filling it, text as written.
engine::Button* PlainButton(engine::GameObject* parent, const std::string& name, const std::string& text,
                            engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, engine::Color color,
                            std::function<void()> action = {});
// A backdrop that darkens behind a screen and closes it when tapped; hidden until it darkens.
FadePanel* Backdrop(engine::GameObject* parent);
// The part of a canvas clear of a notch or rounded corner; corner buttons lie inside it.
engine::GameObject* SafeArea(engine::GameObject* canvas, const std::string& name);

}  // namespace ui_parts
}  // namespace vestrel

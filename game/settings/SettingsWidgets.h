#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/HorizontalAlignment.h"
#include "game/ui/general/UiParts.h"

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

using ui_parts::Fill;
using ui_parts::Label;
using ui_parts::Localised;
using ui_parts::Place;
using ui_parts::Stretched;
TextButton* Button(engine::GameObject* parent, const char* name, const LocalisedString& caption, engine::Vector2 anchor,
                   engine::Vector2 position, engine::Vector2 size, engine::Color color, std::function<void()> action);
// A labelled box whose tap toggles it; the row is the returned box's object.
CheckBox* CheckRow(engine::GameObject* parent, const char* name, const LocalisedString& caption, engine::Vector2 position,
                   engine::Color ink);
// A 0-to-1 slider with a fill and a handle.
engine::Slider* Slider(engine::GameObject* parent, const char* name, engine::Vector2 position, float width);

}  // namespace widgets
}  // namespace vestrel

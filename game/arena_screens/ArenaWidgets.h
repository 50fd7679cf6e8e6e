#pragma once

#include <functional>
#include <string>
#include <string_view>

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

// The arena screens' building blocks: boxes, texts and buttons placed by centre on a parent, and
// the table's text for a key.
class ArenaWidgets {
public:
  static const engine::Color PANEL;
  static const engine::Color INK;
  static const engine::Color DARK;
  static const engine::Color ACCENT;
  static const engine::Color GREEN;
  static const engine::Color GOLD;

  static engine::GameObject* Box(engine::GameObject* parent, const char* name, engine::Vector2 position,
                                 engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
  static engine::Image* Fill(engine::GameObject* object, engine::Color color, bool raycast = false);
  static engine::Text* Label(engine::GameObject* parent, const char* name, engine::Vector2 position,
                             engine::Vector2 size, float fontSize, engine::Color color,
                             engine::HorizontalAlignment align = engine::HorizontalAlignment::Center);
  static engine::Button* Button(engine::GameObject* parent, const char* name, const std::string& caption,
                                engine::Vector2 position, engine::Vector2 size, engine::Color color,
                                std::function<void()> onClick);
  // The text of the current language; the key itself when the table lacks it.
  static std::string Local(std::string_view key);
};

}  // namespace vestrel

#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/localisation/LocalisedString.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class ItemSO;

// The few building blocks every building screen is made of, in the 1080 × 1920 layout the shell
// screens use: panels, labels, buttons and item icons, all sized to read on a phone.
struct BuildingsUi {
  static engine::GameObject* Place(engine::GameObject* parent, const char* name, engine::Vector2 anchor,
                                   engine::Vector2 position, engine::Vector2 size);
  static engine::Image* Fill(engine::GameObject* object, engine::Color color, bool raycast = false);
  static engine::Text* Label(engine::GameObject* parent, const std::string& text, float size,
                             engine::Color color = engine::Color::White(), bool left = false);
  // A coloured button with a caption; the action runs on every tap while it is usable.
  static engine::Button* MakeButton(engine::GameObject* parent, const char* name, engine::Vector2 position,
                                    engine::Vector2 size, engine::Color color, engine::Text** caption,
                                    std::function<void()> onClick);
  static engine::Image* Icon(engine::GameObject* parent, const ItemSO* item, engine::Vector2 position, float size);
  // The text of a key in the player's language; the key itself when it has none.
  static std::string Tr(const LocalisedString& text);
  // "owned / needed", green when it is enough, red when not.
  static std::string Requirement(int owned, int needed);
  // An item's name in the player's language.
  static std::string NameOf(const ItemSO* item);
};

}  // namespace vestrel

/*
 * Builds the arena screens' boxes, fills, texts and buttons on top of ui_parts, with one shared
 * set of colours. Label makes its own box and Button puts a Label inside itself, so captions and
 * free-standing texts are set up the same way. Button shows its caption as given, so a caller that
 * has a key passes it through Local first.
 */
#include "game/arena_screens/ArenaWidgets.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color ArenaWidgets::PANEL = HexColor("#F4EBD9");
const Color ArenaWidgets::INK = HexColor("#3B2F2A");
const Color ArenaWidgets::DARK = HexColor("#2D2420");
const Color ArenaWidgets::ACCENT = HexColor("#C8553D");
const Color ArenaWidgets::GREEN = HexColor("#2E7D4F");
const Color ArenaWidgets::GOLD = HexColor("#F9D56E");

GameObject* ArenaWidgets::Box(GameObject* parent, const char* name, Vector2 position, Vector2 size, Vector2 anchor) {
  return ui_parts::Place(parent, name, anchor, position, size);
}

engine::Image* ArenaWidgets::Fill(GameObject* object, Color color, bool raycast) {
  return ui_parts::Fill(object, color, raycast);
}

engine::Text* ArenaWidgets::Label(GameObject* parent, const char* name, Vector2 position, Vector2 size, float fontSize,
                                  Color color, engine::HorizontalAlignment align) {
  engine::Text* text = ui_parts::Label(Box(parent, name, position, size), fontSize, color, align);
  // With rich text on, tags inside a string act as markup, which texts with inline colours need.
  text->SetRichText(true);
  return text;
}

engine::Button* ArenaWidgets::Button(GameObject* parent, const char* name, const std::string& caption,
                                     Vector2 position, Vector2 size, Color color, std::function<void()> onClick) {
  engine::Button* button =
      ui_parts::FilledButton(parent, name, {0.5f, 0.5f}, position, size, color, std::move(onClick));
  // The caption box covers the whole button and the font is 40% of its height, so a button 100
  // high gets text of size 40.
  Label(&button->gameObject(), "Label", {0.0f, 0.0f}, size, size.y * 0.4f, Color::White())->SetText(caption);
  return button;
}

std::string ArenaWidgets::Local(std::string_view key) {
  return LocalisationSystem::GetLocalisedValue(key).value_or(std::string(key));
}

}  // namespace vestrel

#include "game/arena_screens/ArenaWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/ui/general/HexColor.h"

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
  GameObject* object = parent->scene().CreateUIObject(name, parent);
  object->rectTransform()->PlaceByCenter(position, size, anchor);
  return object;
}

engine::Image* ArenaWidgets::Fill(GameObject* object, Color color, bool raycast) {
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

engine::Text* ArenaWidgets::Label(GameObject* parent, const char* name, Vector2 position, Vector2 size, float fontSize,
                                  Color color, engine::HorizontalAlignment align) {
  auto* text = Box(parent, name, position, size)->AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetColor(color);
  text->SetAlignment(align, engine::VerticalAlignment::Middle);
  text->SetWordWrap(true);
  text->SetRichText(true);
  text->SetRaycastTarget(false);
  return text;
}

engine::Button* ArenaWidgets::Button(GameObject* parent, const char* name, const std::string& caption,
                                     Vector2 position, Vector2 size, Color color, std::function<void()> onClick) {
  GameObject* object = Box(parent, name, position, size);
  engine::Image* image = Fill(object, color, true);
  auto* button = object->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  engine::Text* text = Label(object, "Label", {0.0f, 0.0f}, size, size.y * 0.4f, Color::White());
  text->SetText(caption);
  if (onClick) button->onClick.Add([onClick = std::move(onClick)] { onClick(); });
  return button;
}

std::string ArenaWidgets::Local(std::string_view key) {
  return LocalisationSystem::GetLocalisedValue(key).value_or(std::string(key));
}

}  // namespace vestrel

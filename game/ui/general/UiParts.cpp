#include "game/ui/general/UiParts.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/ui/general/TextButton.h"

namespace vestrel::ui_parts {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

GameObject* Place(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* object = parent->scene().CreateUIObject(name, parent);
  object->rectTransform()->PlaceByCenter(position, size, anchor);
  return object;
}

GameObject* Stretched(GameObject* parent, const char* name) {
  GameObject* object = parent->scene().CreateUIObject(name, parent);
  object->rectTransform()->Stretch();
  return object;
}

engine::Image* Fill(GameObject* object, Color color, bool raycast) {
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

engine::Text* Label(GameObject* object, float size, Color color, engine::HorizontalAlignment align) {
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetAlignment(align, engine::VerticalAlignment::Middle);
  text->SetWordWrap(true);
  text->SetRaycastTarget(false);
  return text;
}

TextLocalizerUI* Localised(GameObject* object, const LocalisedString& key, float size, Color color,
                           engine::HorizontalAlignment align) {
  engine::Text* text = Label(object, size, color, align);
  auto* localizer = object->AddComponent<TextLocalizerUI>();
  localizer->SetTextField(text);
  localizer->SetLocalisedString(key);
  return localizer;
}

TextButton* MakeTextButton(GameObject* parent, const char* name, const LocalisedString& caption, Vector2 anchor,
                           Vector2 position, Vector2 size, Color color, std::function<void()> action,
                           float captionScale) {
  GameObject* object = Place(parent, name, anchor, position, size);
  engine::Image* image = Fill(object, color, true);
  auto* button = object->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  TextLocalizerUI* text = Localised(Stretched(object, "Label"), caption, size.y * captionScale, Color::White());
  auto* textButton = object->AddComponent<TextButton>();
  textButton->Setup(button, text);
  if (action) button->onClick.Add([action = std::move(action)] { action(); });
  return textButton;
}

}  // namespace vestrel::ui_parts

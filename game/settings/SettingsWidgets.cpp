#include "game/settings/SettingsWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/ui/general/CheckBox.h"
#include "game/ui/general/TextButton.h"

namespace vestrel::widgets {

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

TextButton* Button(GameObject* parent, const char* name, const LocalisedString& caption, Vector2 anchor, Vector2 position,
                   Vector2 size, Color color, std::function<void()> action) {
  GameObject* object = Place(parent, name, anchor, position, size);
  engine::Image* image = Fill(object, color, true);
  auto* button = object->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  TextLocalizerUI* text = Localised(Stretched(object, "Label"), caption, size.y * 0.4f, Color::White());
  auto* textButton = object->AddComponent<TextButton>();
  textButton->Setup(button, text);
  if (action) button->onClick.Add([action = std::move(action)] { action(); });
  return textButton;
}

CheckBox* CheckRow(GameObject* parent, const char* name, const LocalisedString& caption, Vector2 position, Color ink) {
  GameObject* row = Place(parent, name, {0.5f, 1.0f}, position, {900.0f, 110.0f});
  GameObject* square = Place(row, "Box", {0.0f, 0.5f}, {50.0f, 0.0f}, {80.0f, 80.0f});
  engine::Image* squareImage = Fill(square, Color::White(), true);
  GameObject* mark = Place(square, "Mark", {0.5f, 0.5f}, {}, {52.0f, 52.0f});
  Fill(mark, Color{0.18f, 0.49f, 0.31f, 1.0f});
  GameObject* label = Place(row, "Label", {0.0f, 0.5f}, {500.0f, 0.0f}, {760.0f, 100.0f});
  Localised(label, caption, 44.0f, ink, engine::HorizontalAlignment::Left);
  auto* box = row->AddComponent<CheckBox>();
  box->Setup(mark);
  auto* button = square->AddComponent<engine::Button>();
  button->SetTargetGraphic(squareImage);
  engine::Ref<CheckBox> ref(box);
  button->onClick.Add([ref] {
    if (CheckBox* b = ref.get()) b->ToggleState();
  });
  return box;
}

engine::Slider* Slider(GameObject* parent, const char* name, Vector2 position, float width) {
  GameObject* object = Place(parent, name, {0.5f, 1.0f}, position, {width, 40.0f});
  Fill(object, Color{0.27f, 0.3f, 0.36f, 1.0f}, true);
  auto* slider = object->AddComponent<engine::Slider>();
  GameObject* fill = parent->scene().CreateUIObject("Fill", object);
  fill->rectTransform()->SetSizeDelta({0.0f, 0.0f});
  Fill(fill, Color{0.35f, 0.84f, 0.55f, 1.0f});
  GameObject* area = Stretched(object, "Area");
  GameObject* handle = Place(area, "Handle", {0.5f, 0.5f}, {}, {70.0f, 70.0f});
  Fill(handle, Color::White());
  slider->SetFillRect(fill->rectTransform());
  slider->SetHandleRect(handle->rectTransform());
  slider->SetRange(0.0f, 1.0f);
  return slider;
}

}  // namespace vestrel::widgets

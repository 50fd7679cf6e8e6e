/*
 * Assembles the button, check row and slider of the settings screens from the shared ui_parts
 * helpers. Each function creates its objects under the given parent, connects them and returns the
 * component, so callers only add listeners or keep the pointer.
 */
#include "game/settings/SettingsWidgets.h"

#include <utility>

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

// The last argument, 0.4f, is the one value callers cannot choose; the rest is passed straight on.
TextButton* Button(GameObject* parent, const char* name, const LocalisedString& caption, Vector2 anchor, Vector2 position,
                   Vector2 size, Color color, std::function<void()> action) {
  return ui_parts::MakeTextButton(parent, name, caption, anchor, position, size, color, std::move(action), 0.4f);
}

CheckBox* CheckRow(GameObject* parent, const char* name, const LocalisedString& caption, Vector2 position, Color ink) {
  GameObject* row = Place(parent, name, {0.5f, 1.0f}, position, {900.0f, 110.0f});
  GameObject* square = Place(row, "Box", {0.0f, 0.5f}, {50.0f, 0.0f}, {80.0f, 80.0f});
  engine::Image* squareImage = Fill(square, Color::White(), true);
  GameObject* mark = Place(square, "Mark", {0.5f, 0.5f}, {}, {52.0f, 52.0f});
  Fill(mark, Color{0.18f, 0.49f, 0.31f, 1.0f});
  GameObject* label = Place(row, "Label", {0.0f, 0.5f}, {500.0f, 0.0f}, {760.0f, 100.0f});
  Localised(label, caption, 44.0f, ink, engine::HorizontalAlignment::Left);
  // The CheckBox sits on the row, not on the square, so hiding the returned box's object hides the
  // caption too. The button sits on the square, so only that 80 by 80 area toggles, not the
  // caption.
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
  // No extra size of its own: the fill's extent comes from its anchors alone.
  fill->rectTransform()->SetSizeDelta({0.0f, 0.0f});
  Fill(fill, Color{0.35f, 0.84f, 0.55f, 1.0f});
  GameObject* area = Stretched(object, "Area");
  GameObject* handle = Place(area, "Handle", {0.5f, 0.5f}, {}, {70.0f, 70.0f});
  Fill(handle, Color::White());
  slider->SetFillRect(fill->rectTransform());
  slider->SetHandleRect(handle->rectTransform());
  // Set before the slider is returned, so listeners are added to a slider that already runs from 0
  // to 1.
  slider->SetRange(0.0f, 1.0f);
  return slider;
}

}  // namespace vestrel::widgets

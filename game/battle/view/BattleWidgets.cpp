/*
 * Puts UI objects together in code so that screens share one look. Place creates a child object
 * and positions it, Centre is the same with the anchor fixed at the middle, and Fill and Label
 * each add one drawn component to an object they are given. The larger pieces are chains of these:
 * MakeButton places a box, fills it, then adds a stretched caption as its child. Each helper
 * returns what it made, so that the caller can go on setting it up.
 */
#include "game/battle/view/BattleWidgets.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeAreaInset.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/ui/general/FadePanel.h"

namespace vestrel::battle_widgets {

using engine::Color;
using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Vector2;
using engine::VerticalAlignment;

GameObject* Place(engine::Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor,
                  Vector2 at, Vector2 size) {
  GameObject* object = scene.CreateUIObject(name, parent);
  object->rectTransform()->PlaceByCenter(at, size, anchor);
  return object;
}

GameObject* Centre(engine::Scene& scene, const std::string& name, GameObject* parent, Vector2 at,
                   Vector2 size) {
  return Place(scene, name, parent, {0.5f, 0.5f}, at, size);
}

engine::Image* Fill(GameObject* object, Color color, bool raycast) {
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

engine::Image* FullScreen(engine::Scene& scene, const char* name, GameObject* parent, Color color,
                          bool raycast) {
  GameObject* object = scene.CreateUIObject(name, parent);
  object->rectTransform()->Stretch();
  return Fill(object, color, raycast);
}

engine::Text* Label(GameObject* object, const std::string& text, float size, Color color, bool bold) {
  auto* label = object->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetBold(bold);
  label->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
  label->SetWordWrap(true);
  // The text lets taps through to what lies under it. In MakeButton the caption covers the whole
  // button, and the filled image below is meant to receive the tap.
  label->SetRaycastTarget(false);
  return label;
}

TextLocalizerUI* LocalisedLabel(engine::Scene& scene, const std::string& name, GameObject* parent,
                                Vector2 at, Vector2 size, float fontSize, Color color) {
  GameObject* object = Centre(scene, name, parent, at, size);
  auto* localizer = object->AddComponent<TextLocalizerUI>();
  // The text starts empty because no key is given here. The caller sets one on the returned
  // localizer, as Localise does for a text that already exists.
  localizer->SetTextField(Label(object, "", fontSize, color));
  return localizer;
}

TextLocalizerUI* Localise(engine::Text* text, const char* key) {
  auto* localizer = text->gameObject().AddComponent<TextLocalizerUI>();
  localizer->SetTextField(text);
  localizer->SetLocalisedString(LocalisedString(key));
  return localizer;
}

engine::Button* MakeButton(engine::Scene& scene, GameObject* parent, const std::string& name,
                           const std::string& text, Vector2 at, Vector2 size, Color color,
                                          std::function<void()> action, Vector2 anchor) {
  GameObject* object = Place(scene, name, parent, anchor, at, size);
  auto* image = Fill(object, color, true);
  auto* button = object->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  // An empty std::function throws when called, so a button made without an action gets no listener
  // at all.
  if (action) button->onClick.Add([action = std::move(action)] { action(); });
  GameObject* caption = scene.CreateUIObject("Label", object);
  caption->rectTransform()->Stretch();
  // Searching backwards from position 0 can match only at the very start: "id_play" counts as a
  // key, "my_id_play" is shown as plain text.
  const bool key = text.rfind("id_", 0) == 0;
  engine::Text* label = Label(caption, key ? std::string() : text, 44.0f, Color::White());
  // A key caption was created empty just above, so the raw key is not put into the text.
  if (key) Localise(label, text.c_str());
  return button;
}

FadePanel* Backdrop(engine::Scene& scene, GameObject* parent) {
  engine::Image* image = FullScreen(scene, "Backdrop", parent, Color{0.0f, 0.0f, 0.0f, 0.7f}, true);
  // The image begins switched off, so building a screen does not darken what is behind it.
  // FadePanel is handed the image and takes over from there.
  image->SetEnabled(false);
  auto* fade = image->gameObject().AddComponent<FadePanel>();
  fade->Setup(image, false, true);
  return fade;
}

GameObject* SafeArea(engine::Scene& scene, GameObject* canvas, const char* name) {
  GameObject* area = scene.CreateUIObject(name, canvas);
  area->rectTransform()->Stretch();
  area->AddComponent<engine::SafeAreaInset>();
  return area;
}

}  // namespace vestrel::battle_widgets

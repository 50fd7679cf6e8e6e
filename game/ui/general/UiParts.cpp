/*
 * Builds interface objects in code from small helpers that call one another. Place, Centre and
 * Stretched create an object under a parent, Fill and Label put a graphic on it, and Localise ties
 * a text to a key. The button makers all start from FilledButton and differ in their caption and
 * in whether a TextButton is added. The parent's scene creates each object, so a parent must not
 * be null.
 */
#include "game/ui/general/UiParts.h"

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
#include "game/ui/general/TextButton.h"

namespace vestrel::ui_parts {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// A button's caption when it fills the button.
constexpr float CAPTION_SIZE = 44.0f;

}  // namespace

GameObject* Place(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* object = parent->scene().CreateUIObject(name, parent);
  object->rectTransform()->PlaceByCenter(position, size, anchor);
  return object;
}

GameObject* Centre(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
  return Place(parent, name, {0.5f, 0.5f}, position, size);
}

// Takes no position or size, since the rectangle follows the parent; the button makers use it for
// captions.
GameObject* Stretched(GameObject* parent, const std::string& name) {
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
  // A label lies over its button, and catching taps itself would keep them from the button's
  // image.
  text->SetRaycastTarget(false);
  return text;
}

engine::Text* Line(GameObject* object, const std::string& text, float size, Color color) {
  engine::Text* label = Label(object, size, color);
  label->SetText(text);
  return label;
}

engine::Text* Caption(GameObject* object, const std::string& text, float size, Color color) {
  engine::Text* label = Label(object, size, color);
  label->SetText(text);
  label->SetBold(true);
  return label;
}

TextLocalizerUI* Localise(engine::Text* text, const LocalisedString& key) {
  auto* localizer = text->gameObject().AddComponent<TextLocalizerUI>();
  // The target is set before the key, so the localizer already knows its text when the key
  // arrives.
  localizer->SetTextField(text);
  localizer->SetLocalisedString(key);
  return localizer;
}

TextLocalizerUI* Localised(GameObject* object, const LocalisedString& key, float size, Color color,
                           engine::HorizontalAlignment align) {
  return Localise(Label(object, size, color, align), key);
}

TextLocalizerUI* LocalisedCaption(GameObject* object, const LocalisedString& key, float size, Color color) {
  // Caption supplies the bold style, Localise the words.
  return Localise(Caption(object, "", size, color), key);
}

engine::Button* FilledButton(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                             Vector2 size, Color color, std::function<void()> action) {
  GameObject* object = Place(parent, name, anchor, position, size);
  // The image has to receive raycasts, as it is the button's surface, and must exist before it can
  // become the target graphic.
  engine::Image* image = Fill(object, color, true);
  auto* button = object->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  // Calling an empty std::function throws, so without an action no handler is added. The handler
  // owns the moved action; whatever that action captures by pointer or reference must live as long
  // as the button can be clicked.
  if (action) button->onClick.Add([action = std::move(action)] { action(); });
  return button;
}

TextButton* MakeTextButton(GameObject* parent, const char* name, const LocalisedString& caption, Vector2 anchor,
                           Vector2 position, Vector2 size, Color color, std::function<void()> action,
                           float captionScale) {
  engine::Button* button = FilledButton(parent, name, anchor, position, size, color, std::move(action));
  GameObject& object = button->gameObject();
  // The font size follows the button's height: at the default scale of 0.42 a button 100 high gets
  // size 42.
  TextLocalizerUI* text = Localised(Stretched(&object, "Label"), caption, size.y * captionScale, Color::White());
  auto* textButton = object.AddComponent<TextButton>();
  // TextButton brings the click sound; MakeButton and PlainButton do not add one.
  textButton->Setup(button, text);
  return textButton;
}

engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& text, Vector2 anchor,
                           Vector2 position, Vector2 size, Color color, std::function<void()> action) {
  engine::Button* button = FilledButton(parent, name, anchor, position, size, color, std::move(action));
  GameObject* caption = Stretched(&button->gameObject(), "Label");
  // A backward search from position 0 can match only at the start: "id_play" is taken as a key,
  // while "Play id_1" is shown as written.
  if (text.rfind("id_", 0) == 0) {
    LocalisedCaption(caption, LocalisedString(text), CAPTION_SIZE, Color::White());
  } else {
    Caption(caption, text, CAPTION_SIZE, Color::White());
  }
  return button;
}

engine::Button* PlainButton(GameObject* parent, const std::string& name, const std::string& text, Vector2 anchor,
                            Vector2 position, Vector2 size, Color color, std::function<void()> action) {
  engine::Button* button = FilledButton(parent, name, anchor, position, size, color, std::move(action));
  Line(Stretched(&button->gameObject(), "Label"), text, CAPTION_SIZE, Color::White());
  return button;
}

FadePanel* Backdrop(GameObject* parent) {
  engine::Image* image = Fill(Stretched(parent, "Backdrop"), Color{0.0f, 0.0f, 0.0f, 0.7f}, true);
  // Disabled at first, so a new backdrop does not darken anything; raycasts are on so that it can
  // catch taps once shown.
  image->SetEnabled(false);
  auto* fade = image->gameObject().AddComponent<FadePanel>();
  fade->Setup(image, false, true);
  return fade;
}

GameObject* SafeArea(GameObject* canvas, const std::string& name) {
  GameObject* area = Stretched(canvas, name);
  area->AddComponent<engine::SafeAreaInset>();
  return area;
}

}  // namespace vestrel::ui_parts

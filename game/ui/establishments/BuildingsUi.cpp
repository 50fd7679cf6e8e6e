/*
 * Builds the basic pieces of a building screen by forwarding to ui_parts, and turns localised
 * keys, items and amounts into display text. The pieces stack: MakeButton takes its caption from
 * Label, Icon gets its object from Place, and NameOf translates through Tr. No state is kept
 * between calls.
 */
#include "game/ui/establishments/BuildingsUi.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/ItemSO.h"
#include "game/ui/general/UiParts.h"
#include "game/utilities/ColorPalette.h"

namespace vestrel {

using engine::GameObject;

GameObject* BuildingsUi::Place(GameObject* parent, const char* name, engine::Vector2 anchor, engine::Vector2 position,
                               engine::Vector2 size) {
  return ui_parts::Place(parent, name, anchor, position, size);
}

engine::Image* BuildingsUi::Fill(GameObject* object, engine::Color color, bool raycast) {
  return ui_parts::Fill(object, color, raycast);
}

engine::Text* BuildingsUi::Label(GameObject* parent, const std::string& text, float size, engine::Color color, bool left) {
  engine::Text* label = ui_parts::Label(ui_parts::Stretched(parent, "Label"), size, color,
                                        left ? engine::HorizontalAlignment::Left : engine::HorizontalAlignment::Center);
  label->SetText(text);
  return label;
}

// The anchor is fixed at {0.5, 1.0}, so position is measured from there. The caption starts empty
// and is handed back through caption for the caller to fill; pass null when the text is not
// needed.
engine::Button* BuildingsUi::MakeButton(GameObject* parent, const char* name, engine::Vector2 position,
                                        engine::Vector2 size, engine::Color color, engine::Text** caption,
                                        std::function<void()> onClick) {
  engine::Button* button = ui_parts::FilledButton(parent, name, {0.5f, 1.0f}, position, size, color, std::move(onClick));
  engine::Text* text = Label(&button->gameObject(), "", 44.0f);
  if (caption != nullptr) *caption = text;
  return button;
}

// Taps are not caught by the icon, and a texture that is not square keeps its proportions inside
// the size × size box. With a null item the image is still created, only without a texture.
engine::Image* BuildingsUi::Icon(GameObject* parent, const ItemSO* item, engine::Vector2 position, float size) {
  GameObject* object = Place(parent, "Icon", {0.5f, 0.5f}, position, {size, size});
  auto* image = object->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  image->SetPreserveAspect(true);
  if (item != nullptr) image->SetTexturePath(item->icon());
  return image;
}

std::string BuildingsUi::Tr(const LocalisedString& text) { return text.value().value_or(text.key()); }

// Only the owned number is coloured, since the colour is closed before the slash. Having exactly
// enough counts as enough: 5 of 5 is green, while 3 of 5 shows a red 3 followed by a plain " / 5".
std::string BuildingsUi::Requirement(int owned, int needed) {
  const std::string& tag = owned >= needed ? ColorPalette::emerald() : ColorPalette::alizarin();
  return tag + std::to_string(owned) + ColorPalette::colorEnd() + " / " + std::to_string(needed);
}

std::string BuildingsUi::NameOf(const ItemSO* item) { return item != nullptr ? Tr(item->itemName()) : std::string("?"); }

}  // namespace vestrel

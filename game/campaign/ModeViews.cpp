/*
 * Assembles the widgets shared by several screens out of plain game objects. The simple helpers
 * forward to ui_parts, and the larger ones stack them into item boxes, reward rows, deck pickers
 * and bars. Each maker returns the component a caller goes on to drive, while the object itself
 * hangs under the given parent. Nothing is kept here beyond the constant palette.
 */
#include "game/campaign/ModeViews.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/items/ItemData.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/ui/DeckSelector.h"
#include "game/ui/ItemBox.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/RewardsPreview.h"
#include "game/ui/general/TextButton.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color ModeViews::PANEL = HexColor("#F4EBD9");
const Color ModeViews::INK = HexColor("#3B2F2A");
const Color ModeViews::DARK = HexColor("#2D2420");
const Color ModeViews::ACCENT = HexColor("#C8553D");
const Color ModeViews::GREEN = HexColor("#2E7D4F");
const Color ModeViews::GOLD = HexColor("#F9D56E");
const Color ModeViews::LOCKED = HexColor("#7D6E63");

GameObject* ModeViews::Place(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  return ui_parts::Place(parent, name, anchor, position, size);
}

GameObject* ModeViews::Stretched(GameObject* parent, const std::string& name) { return ui_parts::Stretched(parent, name); }

engine::Image* ModeViews::Fill(GameObject* object, Color color, bool raycast) {
  return ui_parts::Fill(object, color, raycast);
}

// The image is filled white so that the colour adds no tint to the texture, and it takes no
// raycasts, since Fill's default is left in place.
engine::Image* ModeViews::Picture(GameObject* object, const std::string& path, bool preserveAspect) {
  engine::Image* image = Fill(object, Color::White());
  image->SetTexturePath(path);
  image->SetPreserveAspect(preserveAspect);
  return image;
}

engine::Text* ModeViews::Label(GameObject* object, float size, Color color, engine::HorizontalAlignment align) {
  return ui_parts::Label(object, size, color, align);
}

TextLocalizerUI* ModeViews::Localised(GameObject* object, const LocalisedString& key, float size, Color color,
                                      engine::HorizontalAlignment align) {
  return ui_parts::Localised(object, key, size, color, align);
}

engine::Button* ModeViews::MakeButton(GameObject* object, Color color, std::function<void()> action) {
  // Raycast is turned on here, unlike Fill's default, because this image is the button's target
  // graphic and has to receive the taps.
  engine::Image* image = Fill(object, color, true);
  auto* button = object->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  // An empty action adds no listener, since calling an empty std::function would throw.
  // MakeDeckPicker relies on this and adds its own listener later.
  if (action) button->onClick.Add([action = std::move(action)] { action(); });
  return button;
}

TextButton* ModeViews::MakeTextButton(GameObject* parent, const std::string& name, const LocalisedString& caption,
                                      Vector2 anchor, Vector2 position, Vector2 size, Color color,
                                      std::function<void()> action) {
  return ui_parts::MakeTextButton(parent, name.c_str(), caption, anchor, position, size, color, std::move(action));
}

// Inner parts scale with size, so one layout serves large and small boxes: at size 220 the icon is
// 158.4 wide and sits 17.6 above the centre, and the claimed tick is 66 wide. Only the glow's
// margin is a fixed number of units.
ItemBox* ModeViews::MakeItemBox(GameObject* parent, const std::string& name, Vector2 position, float size, bool allowZero) {
  GameObject* object = Place(parent, name, {0.5f, 0.5f}, position, {size, size});
  engine::Image* background = Fill(object, HexColor("#E3D3B5"), false);
  GameObject* glow = Stretched(object, "Glow");
  engine::Image* glowImage = Fill(glow, GOLD);
  // Moves the stretched edges 10 units outwards on every side, so the glow shows as a rim around
  // the box.
  glow->rectTransform()->SetOffsetMin({-10.0f, -10.0f});
  glow->rectTransform()->SetOffsetMax({10.0f, 10.0f});
  glow->SetActive(false);
  GameObject* icon = Place(object, "Icon", {0.5f, 0.5f}, {0.0f, size * 0.08f}, {size * 0.72f, size * 0.72f});
  engine::Image* iconImage = Fill(icon, Color::White());
  iconImage->SetPreserveAspect(true);
  GameObject* amount = Place(object, "Amount", {0.5f, 0.0f}, {0.0f, size * 0.14f}, {size, size * 0.26f});
  engine::Text* amountText = Label(amount, size * 0.2f, INK);
  GameObject* tick = Place(object, "Claimed", {1.0f, 1.0f}, {-size * 0.16f, -size * 0.16f}, {size * 0.3f, size * 0.3f});
  Fill(tick, GREEN);
  tick->SetActive(false);
  auto* group = object->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.75f);
  // The glow, the tick and this group all start switched off; a new box looks plain until ItemBox
  // changes them.
  group->SetEnabled(false);
  auto* box = object->AddComponent<ItemBox>();
  // Has to come last, because it hands over pointers to parts created above.
  box->Setup({glowImage, background, iconImage, tick, amountText, group}, allowZero);
  return box;
}

// Every box is created at the same position, so the spacing of the row is not decided here. The
// preview component is added to parent itself, not to a new child.
RewardsPreview* ModeViews::MakeRewardsRow(GameObject* parent, int count, float boxSize) {
  std::vector<GameObject*> boxes;
  for (int i = 0; i < count; ++i) {
    boxes.push_back(&MakeItemBox(parent, "Reward " + std::to_string(i + 1), {0.0f, 0.0f}, boxSize)->gameObject());
  }
  auto* preview = parent->AddComponent<RewardsPreview>();
  // The preview knows only game objects; this callback is what turns an item into a drawn ItemBox,
  // and it skips an object without that component.
  preview->Setup(boxes, [](GameObject& object, const ItemData& item) {
    if (auto* box = object.GetComponent<ItemBox>()) box->SetItem(item);
  });
  return preview;
}

DeckSelector* ModeViews::MakeDeckPicker(GameObject* parent, Vector2 position, const std::string& uniqueId,
                                        DeckSelectionDisplay* deckList) {
  GameObject* object = Place(parent, "Deck Picker", {0.5f, 0.5f}, position, {620.0f, 110.0f});
  // The button is made without an action because the picker it must open does not exist yet. The
  // listener is added once the picker is set up, and holds a Ref so that a tap after the picker is
  // gone does nothing.
  engine::Button* button = MakeButton(object, HexColor("#4A3B34"), nullptr);
  engine::Text* deckName = Label(Stretched(object, "Deck Name"), 48.0f, PANEL);
  auto* picker = object->AddComponent<DeckSelector>();
  picker->Setup(deckName, uniqueId, deckList);
  engine::Ref<DeckSelector> ref(picker);
  button->onClick.Add([ref] { if (DeckSelector* p = ref.get()) p->ShowDeckSelectionDisplay(); });
  return picker;
}

// Returns the inner fill and not the background, so callers set the share directly: 0.25 on a bar
// 760 wide covers 190 units. It starts empty.
engine::Image* ModeViews::MakeBar(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
  GameObject* back = Place(parent, name, {0.5f, 0.5f}, position, size);
  Fill(back, HexColor("#4A3B34"));
  engine::Image* fill = Fill(Stretched(back, "Fill"), GOLD);
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  return fill;
}

}  // namespace vestrel

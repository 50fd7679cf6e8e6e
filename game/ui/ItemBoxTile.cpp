/*
 * Assembles an item tile from plain UI objects and hands the parts to an ItemBox on the root
 * object. Everything but the glow's rim is scaled from the size argument. The tile starts in the
 * look of DisplayMode::Basic, and later changes go through the returned box.
 */
#include "game/ui/ItemBoxTile.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ItemBox.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {
namespace {

using engine::GameObject;
using engine::Vector2;

using ui_parts::Fill;
using ui_parts::Place;

}  // namespace

ItemBox* ItemBoxTile::Build(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, float size,
                            bool allowZeroAsNumber) {
  GameObject* object = Place(parent, name, anchor, position, {size, size});
  // The box takes hits on its own square, and only while it has an action.
  engine::Image* background = Fill(object, HexColor("#E3D3B5"));
  GameObject* glow = object->scene().CreateUIObject("Glow", object);
  glow->rectTransform()->Stretch();
  // The glow reaches 10 units past the tile on each side whatever its size: a tile of 100 gets a
  // glow of 120.
  glow->rectTransform()->SetOffsetMin({-10.0f, -10.0f});
  glow->rectTransform()->SetOffsetMax({10.0f, 10.0f});
  engine::Image* glowImage = Fill(glow, HexColor("#F9D56E"));
  glow->SetActive(false);
  // At size 100 the icon is 72 wide and sits 8 above the centre, leaving room for the number
  // below.
  GameObject* icon = Place(object, "Icon", {0.5f, 0.5f}, {0.0f, size * 0.08f}, {size * 0.72f, size * 0.72f});
  engine::Image* iconImage = Fill(icon, engine::Color::White());
  iconImage->SetPreserveAspect(true);
  GameObject* amount = Place(object, "Amount", {0.5f, 0.0f}, {0.0f, size * 0.14f}, {size, size * 0.26f});
  auto* amountText = amount->AddComponent<engine::Text>();
  amountText->SetFontSize(size * 0.2f);
  amountText->SetColor(HexColor("#3B2F2A"));
  amountText->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  amountText->SetRaycastTarget(false);
  GameObject* tick = Place(object, "Claimed", {1.0f, 1.0f}, {-size * 0.16f, -size * 0.16f}, {size * 0.3f, size * 0.3f});
  Fill(tick, HexColor("#2E7D4F"));
  tick->SetActive(false);
  auto* group = object->AddComponent<engine::CanvasGroup>();
  // The alpha counts just while the group is enabled, which SetAvailability does for entries that
  // cannot be claimed now. A tile that never gets that call stays fully opaque.
  group->SetAlpha(0.75f);
  group->SetEnabled(false);
  auto* box = object->AddComponent<ItemBox>();
  // The order must match the fields of ItemBox::Parts. The first three are all images, so swapping
  // them would still compile.
  box->Setup({glowImage, background, iconImage, tick, amountText, group}, allowZeroAsNumber);
  return box;
}

}  // namespace vestrel

/*
 * Builds the sale screen in code and fills it whenever it is enabled. Build creates a hidden
 * screen with a panel, a title and one box per sale slot, using the helpers Box and Card, and
 * hands the boxes to the displayer. When the screen is shown, OnEnable numbers the boxes, steps
 * the offer on if the day changed and passes each box its slot. The order of the box list ties it
 * all together: position i in the list is slot i of CardSale, both for what is shown and for what
 * a purchase grants.
 */
#include "game/card_sale/CardSaleDisplayer.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/card_sale/CardSale.h"
#include "game/card_sale/PurchaseableCardBox.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/general/SimpleVestrelCard.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_parts::Fill;
using ui_parts::Label;
using ui_parts::Localised;
using ui_parts::Place;
using ui_parts::Stretched;

// Builds the card tile and collects its pieces in Parts, which Setup then hands to the
// SimpleVestrelCard. Colours, the white artwork and the empty name are only starting values; the
// real card comes later through PurchaseableCardBox::SetUI.
SimpleVestrelCard* Card(GameObject* parent) {
  GameObject* tile = Place(parent, "Card", {0.5f, 1.0f}, {0.0f, -250.0f}, {300.0f, 420.0f});
  SimpleVestrelCard::Parts parts;
  parts.typeBackground = Fill(tile, HexColor("#34495E"), true);
  GameObject* border = Place(tile, "Border", {0.5f, 0.5f}, {}, {300.0f, 420.0f});
  parts.rarityBorder = Fill(border, HexColor("#AAB7B8"));
  // The inner plate is 20 units smaller than the border in both directions, which leaves a 10 unit
  // frame of the rarity colour visible around it.
  GameObject* inner = Place(tile, "Inner", {0.5f, 0.5f}, {}, {280.0f, 400.0f});
  Fill(inner, HexColor("#2C3E50"));
  GameObject* art = Place(tile, "Artwork", {0.5f, 1.0f}, {0.0f, -150.0f}, {250.0f, 220.0f});
  parts.artwork = Fill(art, Color::White());
  GameObject* name = Place(tile, "Name", {0.5f, 0.0f}, {0.0f, 80.0f}, {280.0f, 90.0f});
  parts.cardName = Localised(Stretched(name, "Label"), LocalisedString(), 34.0f, Color::White());
  parts.canvasGroup = tile->AddComponent<engine::CanvasGroup>();
  auto* card = tile->AddComponent<SimpleVestrelCard>();
  card->Setup(parts);
  return card;
}

// Builds one box of a two by two grid. Even indexes go left and odd ones right, and indexes 0 and
// 1 form the upper row. Index 2, for example, gets x = -245 and y = -870 - 300 = -1170. Columns
// lie 490 apart and rows 670 apart, so boxes of 460 by 640 keep a gap of 30 each way.
PurchaseableCardBox* Box(GameObject* panel, int index) {
  const float x = index % 2 == 0 ? -245.0f : 245.0f;
  const float y = index < 2 ? -200.0f : -870.0f;
  GameObject* box = Place(panel, "Sale Box", {0.5f, 1.0f}, {x, y - 300.0f}, {460.0f, 640.0f});
  Fill(box, HexColor("#212F3D"));
  PurchaseableCardBox::Parts parts;
  parts.card = Card(box);

  // Uses the anchor, offset and size of the card tile built in Card, so it covers the card
  // exactly. If the tile moves or changes size, these numbers have to follow.
  GameObject* hider = Place(box, "Card Hider", {0.5f, 1.0f}, {0.0f, -250.0f}, {300.0f, 420.0f});
  Fill(hider, Color(0.0f, 0.0f, 0.0f, 0.55f), true);
  parts.cardHider = hider;
  GameObject* soldOut = Place(box, "Sold Out", {0.5f, 1.0f}, {0.0f, -250.0f}, {300.0f, 90.0f});
  Fill(soldOut, HexColor("#922B21"));
  Localised(Stretched(soldOut, "Label"), LocalisedString("id_card_sale_sold_out"), 44.0f, Color::White());
  parts.soldOutText = soldOut;
  // Sits on the same spot as the sold-out banner. That works because SetInteractableUI shows at
  // most one of the two.
  GameObject* maxLevel = Place(box, "Max Copies", {0.5f, 1.0f}, {0.0f, -250.0f}, {300.0f, 90.0f});
  Fill(maxLevel, HexColor("#7D6608"));
  Localised(Stretched(maxLevel, "Label"), LocalisedString("id_card_sale_max_copies"), 38.0f, Color::White());
  parts.maxLevelText = maxLevel;

  GameObject* discount = Place(box, "Discount", {1.0f, 1.0f}, {-60.0f, -40.0f}, {120.0f, 60.0f});
  Fill(discount, HexColor("#C0392B"));
  parts.discountText = Label(Stretched(discount, "Label"), 36.0f, Color::White());
  // Shares its corner with the discount badge; PurchaseableCardBox::SetUI shows one or the other
  // depending on whether the slot is free.
  GameObject* free = Place(box, "Free", {1.0f, 1.0f}, {-60.0f, -40.0f}, {120.0f, 60.0f});
  Fill(free, HexColor("#1E8449"));
  Localised(Stretched(free, "Label"), LocalisedString("id_card_sale_free"), 36.0f, Color::White());
  parts.freeText = free;

  GameObject* buy = Place(box, "Buy", {0.5f, 0.0f}, {0.0f, 75.0f}, {400.0f, 100.0f});
  engine::Image* buyImage = Fill(buy, HexColor("#AF601A"), true);
  auto* buyButton = buy->AddComponent<engine::Button>();
  buyButton->SetTargetGraphic(buyImage);
  GameObject* captionObject = Place(buy, "Caption", {0.0f, 0.5f}, {110.0f, 0.0f}, {200.0f, 90.0f});
  TextLocalizerUI* caption = Localised(Stretched(captionObject, "Label"), LocalisedString("id_card_sale_buy"), 44.0f, Color::White());
  engine::Image* costIcon = Fill(Place(buy, "Cost Icon", {1.0f, 0.5f}, {-150.0f, 0.0f}, {46.0f, 46.0f}),
                                 HexColor("#5DADE2"));
  engine::Text* price = Label(Stretched(Place(buy, "Price", {1.0f, 0.5f}, {-65.0f, 0.0f}, {110.0f, 80.0f}), "Label"), 42.0f, Color::White());
  auto* purchase = buy->AddComponent<PurchaseButton>();
  // The button needs its caption and price parts before the box is set up, because the box
  // attaches its purchase callback to this component and later sends it the price.
  purchase->Setup(buyButton, caption);
  // Only the free box sells for nothing.
  purchase->SetupPrice(costIcon, price, CardSale::DiscountOf(index) == 100);
  parts.purchaseButton = purchase;

  auto* component = box->AddComponent<PurchaseableCardBox>();
  component->Setup(parts);
  return component;
}

}  // namespace

// Clone copies the refs as they are, so a copied displayer starts out with the boxes of its
// source. Each ref goes through the map to be pointed at the copied box.
void CardSaleDisplayer::RemapReferences(const engine::CloneMap& map) {
  for (auto& box : _purchaseableCardBoxes) map.Remap(box);
}

// Replaces earlier boxes instead of adding to them. The order given here becomes the slot order,
// so callers pass the boxes by rising slot index.
void CardSaleDisplayer::SetupBoxes(std::vector<PurchaseableCardBox*> boxes) {
  _purchaseableCardBoxes.clear();
  for (PurchaseableCardBox* box : boxes) _purchaseableCardBoxes.emplace_back(box);
}

// The order matters. Indexes come first because a box grants the slot of its own index, and the
// refresh comes before SetUI because GetSlots by itself only refreshes a profile that has no offer
// yet.
void CardSaleDisplayer::OnEnable() {
  SetPurchaseableCardBoxIndexes();
  RefreshSaleIfNextDay();
  SetUI();
}

void CardSaleDisplayer::SetPurchaseableCardBoxIndexes() {
  for (std::size_t i = 0; i < _purchaseableCardBoxes.size(); ++i) {
    if (PurchaseableCardBox* box = _purchaseableCardBoxes[i].get()) box->SetIndex(static_cast<int>(i));
  }
}

void CardSaleDisplayer::RefreshSaleIfNextDay() { CardSale::RefreshSaleIfNextDay(); }

void CardSaleDisplayer::SetUI() {
  const auto slots = CardSale::GetSlots();
  // Stops at the shorter of the two lists, so extra boxes keep their old content and missing boxes
  // are no error. Refs that no longer resolve are skipped.
  for (std::size_t i = 0; i < _purchaseableCardBoxes.size() && i < slots.size(); ++i) {
    if (PurchaseableCardBox* box = _purchaseableCardBoxes[i].get()) box->SetUI(slots[i]);
  }
}

// Hides the screen before the displayer is added and hands over the boxes before returning, so the
// displayer has its boxes by the time the caller shows the screen. Until then the boxes hold
// placeholder content, with index 0 in all of them.
CardSaleDisplayer* CardSaleDisplayer::Build(GameObject* parent) {
  engine::Scene& scene = parent->scene();
  GameObject* screen = scene.CreateUIObject("Card Sale", parent);
  screen->rectTransform()->Stretch();
  screen->SetActive(false);
  GameObject* panel = Place(screen, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1020.0f, 1600.0f});
  Fill(panel, HexColor("#1B2631"), true);
  Localised(Stretched(Place(panel, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {960.0f, 100.0f}), "Label"), LocalisedString("id_card_sale"), 56.0f, Color::White());
  std::vector<PurchaseableCardBox*> boxes;
  for (int i = 0; i < CardSale::SLOTS; ++i) boxes.push_back(Box(panel, i));
  auto* displayer = screen->AddComponent<CardSaleDisplayer>();
  displayer->SetupBoxes(boxes);
  return displayer;
}

}  // namespace vestrel

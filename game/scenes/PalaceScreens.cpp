/*
 * Builds two home tabs in code, the card back carousel and the ship's trades, as trees of objects
 * whose pieces are then handed to a controlling component. Each builder makes its visual parts
 * first, adds PalaceTab or MerchantShipTab to the tab's root, and passes the collected pointers
 * through Setup, so a part must exist before that call. Sibling order matters as well: what is
 * made later is drawn over what was made earlier. The small helpers hold the layouts that recur,
 * and the button actions reach their targets through Ref and a null check, because they run long
 * after the builder has returned.
 */
#include "game/scenes/PalaceScreens.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/scenes/HeroScreenParts.h"
#include "game/ui/ExitButton.h"
#include "game/ui/GameModeSelector.h"
#include "game/ui/ItemBox.h"
#include "game/ui/ItemRequirement.h"
#include "game/ui/MerchantShipTab.h"
#include "game/ui/PalaceTab.h"
#include "game/ui/TradeOfferDisplay.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/general/Resource.h"
#include "game/ui/general/TextButton.h"
#include "game/ui/general/UiSwipeDetector.h"

namespace vestrel {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace hub;

constexpr const char* PALACE_HALL_PICTURE = "Pictures/Palace/PalaceHall";
constexpr const char* SHIP_PICTURE = "Pictures/Home/MerchantShip";
// The size of a card back before any scaling, in canvas units; the carousel's height is derived
// from BACK_HEIGHT, so a taller back also makes the masked area taller.
constexpr float BACK_WIDTH = 300.0f;
constexpr float BACK_HEIGHT = 450.0f;

// Adds the button at the bottom of a tab that switches the selector to the home tab. The selector
// must not be null here, as both builders check it before calling; y is the distance up from the
// tab's lower edge.
void BackToMap(GameObject* tab, GameModeSelector* selector, float y) {
  // The action keeps a Ref instead of the raw pointer, so a click after the selector is gone finds
  // null and does nothing.
  engine::Ref<GameModeSelector> ref(selector);
  TextButton* back = MakeTextButton(tab, "Home Button", LocalisedString("id_back_to_map"), {0.5f, 0.0f}, {0.0f, y},
                                    {520.0f, 120.0f}, ACCENT,
                                    [ref] { if (GameModeSelector* s = ref.get()) s->ShowHomeTab(); });
  // ExitButton sits on the same object as the text button and is given its inner Button, so both
  // work on one and the same control.
  back->gameObject().AddComponent<ExitButton>()->Setup(back->button());
}

// The header counter of the screen's currency.
Resource* MakeCounter(GameObject* parent, Vector2 position) {
  GameObject* counter = Place(parent, "Counter", {1.0f, 1.0f}, position, {260.0f, 96.0f});
  Fill(counter, Color{0, 0, 0, 0.45f});
  engine::Image* icon = Fill(Place(counter, "Icon", {0.0f, 0.5f}, {48.0f, 0.0f}, {76.0f, 76.0f}), Color::White());
  icon->SetPreserveAspect(true);
  engine::Text* amount = Label(Place(counter, "Amount", {0.5f, 0.5f}, {40.0f, 0.0f}, {170.0f, 80.0f}), 42.0f,
                               Color::White());
  auto* resource = counter->AddComponent<Resource>();
  // The counter is bound to gold here, so a screen with another currency would need its own item
  // passed in.
  resource->Setup(amount, icon, SOLibrary::gold(), nullptr);
  return resource;
}

// Builds a price button whose icon, text and font size all follow from its height, so it can be
// made in other sizes without new numbers. With a size of 360 by 110 the icon is 77 square and set
// 60.5 in from the left edge, while the price gets 360 - 110 = 250 of width, a shift of 38.5 to
// the right to clear the icon, and a font size of 49.5.
PurchaseButton* MakePurchaseButton(GameObject* parent, const char* name, Vector2 position, Vector2 size) {
  GameObject* buy = Place(parent, name, {0.5f, 0.5f}, position, size);
  engine::Image* image = Fill(buy, GREEN, true);
  auto* button = buy->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  engine::Image* icon = Fill(Place(buy, "Icon", {0.0f, 0.5f}, {size.y * 0.55f, 0.0f}, {size.y * 0.7f, size.y * 0.7f}),
                             Color::White());
  icon->SetPreserveAspect(true);
  engine::Text* price = Label(Place(buy, "Price", {0.5f, 0.5f}, {size.y * 0.35f, 0.0f}, {size.x - size.y, size.y}),
                              size.y * 0.45f, Color::White());
  // PurchaseButton comes last because its two setup calls need the button, icon and price made
  // above. The icon and price are left without content here.
  auto* purchase = buy->AddComponent<PurchaseButton>();
  purchase->Setup(button, nullptr);
  purchase->SetupPrice(icon, price, false);
  return purchase;
}

// Builds a square item box in which each part is a fraction of the side, so one number scales the
// whole. For a side of 170 the icon is 122.4 wide and raised by 13.6, the amount has a font size
// of 34 in a strip 44.2 high, and the tick is 51 wide, set 27.2 in from the top right corner.
ItemBox* MakeBox(GameObject* parent, const char* name, Vector2 position, float size) {
  GameObject* object = Place(parent, name, {0.5f, 0.5f}, position, {size, size});
  engine::Image* background = Fill(object, Color{0.89f, 0.83f, 0.71f, 1.0f}, false);
  GameObject* icon = Place(object, "Icon", {0.5f, 0.5f}, {0.0f, size * 0.08f}, {size * 0.72f, size * 0.72f});
  engine::Image* iconImage = Fill(icon, Color::White());
  iconImage->SetPreserveAspect(true);
  engine::Text* amount = Label(Place(object, "Amount", {0.5f, 0.0f}, {0.0f, size * 0.14f}, {size, size * 0.26f}),
                               size * 0.2f, INK);
  GameObject* tick = Place(object, "Claimed", {1.0f, 1.0f}, {-size * 0.16f, -size * 0.16f}, {size * 0.3f, size * 0.3f});
  Fill(tick, GREEN);
  // The tick starts hidden, so a box that has just been built doesn't look claimed; the ItemBox
  // receives the object and can switch it on.
  tick->SetActive(false);
  auto* box = object->AddComponent<ItemBox>();
  box->Setup({nullptr, background, iconImage, tick, amount, nullptr});
  return box;
}

}  // namespace

PalaceTab* BuildPalaceTab(GameObject* parent, GameModeSelector* selector) {
  GameObject* tab = Stretched(parent, PALACE_TAB);
  // The full-size picture takes taps itself, so a press beside the tab's controls doesn't reach
  // something lying behind the tab.
  Fill(tab, Color::White(), true)->SetTexturePath(PALACE_HALL_PICTURE);
  GameObject* shade = Stretched(tab, "Shade");
  Fill(shade, Color{0.0f, 0.0f, 0.0f, 0.35f});
  Localised(Place(tab, "Title", {0.5f, 1.0f}, {0.0f, -120.0f}, {900.0f, 120.0f}), LocalisedString("id_place_palace"), 84.0f,
            GOLDEN);
  Resource* counter = MakeCounter(tab, {-170.0f, -240.0f});

  // The carousel: nine backs around the middle, the outer ones drawn first so the middle one is on
  // top; the swipe surface lies over all of them.
  GameObject* carousel = Place(tab, "Carousel", {0.5f, 0.5f}, {0.0f, 330.0f}, {1080.0f, BACK_HEIGHT + 40.0f});
  // The mask cuts off backs that reach past the carousel's 1080 by 490. The height is 450 + 40,
  // which leaves 20 above and below a back at its normal size.
  carousel->AddComponent<engine::RectMask>();
  std::vector<engine::Image*> backs(PalaceTab::IMAGE_COUNT, nullptr);
  // Walks from the outer pair inwards while storing each image under its place from left to right.
  // With nine backs the middle index is 4, so the drawing order is 0, 8, 1, 7, 2, 6, 3, 5, 4, yet
  // backs[0] is still the leftmost. This needs IMAGE_COUNT to be twice the middle index plus one;
  // otherwise entries stay null or the index runs past the vector.
  for (int distance = PalaceTab::MIDDLE_BACKSIDE_INDEX; distance >= 0; --distance) {
    for (int side : {-1, 1}) {
      const int i = PalaceTab::MIDDLE_BACKSIDE_INDEX + side * distance;
      // At distance 0 both sides give the middle index. Without this skip a second middle back
      // would be made, and it would replace the first in the vector while the first stayed on
      // screen.
      if (distance == 0 && side == 1) continue;
      const std::string name = "Back " + std::to_string(i + 1);
      // Every back starts at the centre with the same size; the spread of the row isn't set here,
      // and PalaceTab receives the images to arrange.
      GameObject* back = Place(carousel, name.c_str(), {0.5f, 0.5f}, {0.0f, 0.0f}, {BACK_WIDTH, BACK_HEIGHT});
      backs[static_cast<std::size_t>(i)] = Fill(back, Color::White());
    }
  }
  GameObject* swipeObject = Stretched(carousel, "Swipe Area");
  // Fully transparent but still a target for touches, which is what lets the swipe area feel a
  // drag without hiding the backs below it.
  engine::Image* swipeImage = Fill(swipeObject, Color{0, 0, 0, 0}, true);
  auto* swipe = swipeObject->AddComponent<UiSwipeDetector>();
  swipe->Setup(swipeImage, false);

  // What the middle back asks for.
  GameObject* info = Place(tab, "Offer", {0.5f, 0.5f}, {0.0f, -170.0f}, {960.0f, 500.0f});
  Fill(info, Color{0.957f, 0.922f, 0.851f, 0.94f});
  TextLocalizerUI* name = Localised(Place(info, "Name", {0.5f, 1.0f}, {0.0f, -55.0f}, {900.0f, 80.0f}),
                                    LocalisedString(), 58.0f, INK);
  TextLocalizerUI* requirement = Localised(Place(info, "Requirement", {0.5f, 1.0f}, {0.0f, -140.0f}, {880.0f, 80.0f}),
                                           LocalisedString(), 36.0f, INK);
  GameObject* barBack = Place(info, "Progress", {0.5f, 1.0f}, {0.0f, -215.0f}, {760.0f, 50.0f});
  Fill(barBack, Color{0.35f, 0.29f, 0.26f, 1.0f});
  engine::Image* barFront = Fill(Stretched(barBack, "Fill"), GREEN);
  // A filled image can stay stretched over the whole bar while only part of it is drawn from one
  // side, so progress needs no change of its size.
  barFront->SetType(engine::Image::Type::Filled);
  barFront->SetFillMethod(engine::Image::FillMethod::Horizontal);
  engine::Text* progress = Label(Stretched(barBack, "Amount"), 34.0f, Color::White());
  GameObject* claimed = Place(info, "Owned", {0.5f, 0.0f}, {0.0f, 130.0f}, {420.0f, 110.0f});
  Fill(claimed, GREEN);
  Localised(Stretched(claimed, "Text"), LocalisedString("id_backside_owned"), 46.0f, Color::White());
  // The owned mark lies over the same lower part of the panel as the purchase area, so it starts
  // hidden and the two shouldn't be shown together.
  claimed->SetActive(false);
  GameObject* purchaseArea = Place(info, "Purchase Area", {0.5f, 0.0f}, {0.0f, 140.0f}, {900.0f, 200.0f});
  // The group gathers the purchase button and both state texts, so they can be faded or blocked
  // together without touching the name, requirement and bar above.
  auto* group = purchaseArea->AddComponent<engine::CanvasGroup>();
  GameObject* available = Place(purchaseArea, "Available", {0.5f, 1.0f}, {0.0f, -30.0f}, {880.0f, 60.0f});
  Localised(available, LocalisedString("id_backside_available"), 34.0f, GREEN);
  // This text has exactly the same place and size as the available one. Both are active after the
  // build, so whoever controls them has to hide one or they overlap.
  GameObject* locked = Place(purchaseArea, "Locked", {0.5f, 1.0f}, {0.0f, -30.0f}, {880.0f, 60.0f});
  Localised(locked, LocalisedString("id_backside_locked"), 34.0f, ACCENT);
  PurchaseButton* purchase = MakePurchaseButton(purchaseArea, "Buy", {0.0f, -30.0f}, {360.0f, 110.0f});

  auto* palace = tab->AddComponent<PalaceTab>();
  // Parts is filled by field name, which keeps apart the many pointers of the same type, such as
  // the two texts and the two labels. A new field has to be set here too, before Setup is called.
  PalaceTab::Parts parts;
  parts.swipeDetector = swipe;
  parts.backsideName = name;
  parts.requirementDescription = requirement;
  parts.progressText = progress;
  parts.progressBarFront = barFront;
  parts.canvasGroup = group;
  parts.purchaseButton = purchase;
  parts.claimedIcon = claimed;
  parts.purchaseAvailableText = available;
  parts.purchaseLockedText = locked;
  parts.backsides = backs;
  parts.resource = counter;
  palace->Setup(parts);

  // Arrow buttons for a mouse: the same steps as a swipe.
  engine::Ref<PalaceTab> ref(palace);
  // Going to the previous back means the row slides to the right, so the left arrow calls
  // MoveCardsRight and the right arrow MoveCardsLeft.
  MakeTextButton(tab, "Previous Back", LocalisedString("id_arrow_left"), {0.5f, 0.5f}, {-440.0f, 50.0f},
                 {140.0f, 110.0f}, BAR, [ref] { if (PalaceTab* p = ref.get()) p->MoveCardsRight(); });
  MakeTextButton(tab, "Next Back", LocalisedString("id_arrow_right"), {0.5f, 0.5f}, {440.0f, 50.0f}, {140.0f, 110.0f},
                 BAR, [ref] { if (PalaceTab* p = ref.get()) p->MoveCardsLeft(); });
  if (selector != nullptr) BackToMap(tab, selector, 110.0f);
  return palace;
}

MerchantShipTab* BuildMerchantShipTab(GameObject* parent, GameModeSelector* selector, ItemDisplay* itemDisplay) {
  GameObject* tab = Stretched(parent, MERCHANT_SHIP_TAB);
  Fill(tab, Color{0.180f, 0.357f, 0.502f, 1.0f}, true);
  GameObject* ship = Place(tab, "Ship", {0.5f, 1.0f}, {0.0f, -330.0f}, {520.0f, 420.0f});
  Fill(ship, Color::White())->SetTexturePath(SHIP_PICTURE);
  Localised(Place(tab, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {900.0f, 110.0f}), LocalisedString("id_place_merchant_ship"),
            80.0f, GOLDEN);
  Localised(Place(tab, "Text", {0.5f, 1.0f}, {0.0f, -580.0f}, {900.0f, 70.0f}), LocalisedString("id_merchant_ship_descr"),
            36.0f, PANEL);
  std::vector<TradeOfferDisplay*> displays;
  // One row for each offer, from top to bottom. Rows are 245 apart and 225 high, which leaves a
  // gap of 20: the first is at -740, the second at -985, the third at -1230. The display at index
  // i therefore belongs to the row named with i + 1.
  for (int i = 0; i < MerchantShipTab::TRADE_OFFERS; ++i) {
    const std::string rowName = "Trade " + std::to_string(i + 1);
    GameObject* row = Place(tab, rowName.c_str(), {0.5f, 1.0f}, {0.0f, -740.0f - 245.0f * static_cast<float>(i)},
                            {980.0f, 225.0f});
    Fill(row, PANEL, true);
    auto* group = row->AddComponent<engine::CanvasGroup>();
    // The row must follow any group above it, so that fading or blocking a parent also affects the
    // row, on top of the row's own group.
    group->SetIgnoreParentGroups(false);
    ItemBox* give = MakeBox(row, "Player Item", {-370.0f, 0.0f}, 170.0f);
    Localised(Place(row, "Arrow", {0.5f, 0.5f}, {-225.0f, 0.0f}, {100.0f, 80.0f}), LocalisedString("id_arrow_right"),
              60.0f, INK);
    ItemBox* get = MakeBox(row, "Ship Item", {-80.0f, 0.0f}, 170.0f);
    GameObject* need = Place(row, "Requirement", {0.5f, 0.5f}, {170.0f, 55.0f}, {220.0f, 70.0f});
    // The requirement's icon takes taps, unlike the icons inside the item boxes, and its
    // ItemRequirement is given the itemDisplay.
    engine::Image* needIcon = Fill(Place(need, "Icon", {0.0f, 0.5f}, {30.0f, 0.0f}, {56.0f, 56.0f}), Color::White(),
                                   true);
    needIcon->SetPreserveAspect(true);
    engine::Text* needText = Label(Place(need, "Amount", {0.5f, 0.5f}, {30.0f, 0.0f}, {160.0f, 60.0f}), 34.0f, INK);
    auto* requirement = need->AddComponent<ItemRequirement>();
    requirement->Setup(needIcon, needText, itemDisplay);
    // No action is set at this point. The button goes to the row's TradeOfferDisplay along with
    // the other parts, which knows the offer the row stands for.
    TextButton* trade = MakeTextButton(row, "Trade Button", LocalisedString("id_trade"), {0.5f, 0.5f},
                                       {300.0f, -45.0f}, {280.0f, 100.0f}, GREEN, nullptr);
    GameObject* done = Place(row, "Completed", {0.5f, 0.5f}, {250.0f, 0.0f}, {360.0f, 110.0f});
    Fill(done, BAR);
    Localised(Stretched(done, "Text"), LocalisedString("id_trade_completed"), 44.0f, GOLDEN);
    // Hidden until a trade is done. It lies over the right side of the row, where the requirement
    // and the trade button are, and was made after them so that it covers them.
    done->SetActive(false);
    auto* display = row->AddComponent<TradeOfferDisplay>();
    display->Setup({give, get, requirement, trade, done, group, itemDisplay});
    displays.push_back(display);
  }
  auto* screen = tab->AddComponent<MerchantShipTab>();
  // Called once after the loop, so the tab gets all its rows together and in their order from the
  // top.
  screen->Setup(displays);
  if (selector != nullptr) BackToMap(tab, selector, 100.0f);
  return screen;
}

}  // namespace vestrel
